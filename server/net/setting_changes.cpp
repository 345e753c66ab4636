/*
 * Joins the noted changes into one log line: taken settings first, or "nothing taken" when only
 * restart settings differ, then the restart keys if there are some.
 */
#include "server/net/setting_changes.h"

namespace velmora::net {

std::string SettingChanges::summary() const {
  if (empty()) return "settings reloaded: nothing changed";
  std::string line = "settings reloaded:";
  line += taken_.empty() ? " nothing taken" : " " + fmt::format("{}", fmt::join(taken_, "; "));
  if (!restart_.empty()) line += fmt::format("; changed but read only at start (restart to apply): {}",
                                             fmt::join(restart_, ", "));
  return line;
}

}  // namespace velmora::net

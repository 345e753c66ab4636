/*
 * Remembers the latest playback id per name, so a stop by name reaches the newest playback and
 * leaves earlier ones of that name sounding.
 */
#include "platform/sound/named_playbacks.h"

namespace velmora::platform {

PlaybackId NamedPlaybacks::play(std::string_view name, double volume) {
  const PlaybackId id = sound_.play(name, volume);
  // A refused play keeps the earlier id, which stop() can still use.
  if (id != 0) last_.insert_or_assign(std::string(name), id);
  return id;
}

void NamedPlaybacks::stop(std::string_view name) {
  const auto it = last_.find(name);
  if (it == last_.end()) return;
  sound_.stop(it->second);
  last_.erase(it);
}

}  // namespace velmora::platform

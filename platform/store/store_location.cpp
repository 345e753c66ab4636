/*
 * Derives the data folder from environment values read through a lookup function, and tests store
 * names character by character; neither step touches the disk.
 */
#include "platform/store/store_location.h"

#include <cstdlib>

namespace velmora::platform {

EnvironmentLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string key(name);
    const char* value = std::getenv(key.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

std::optional<std::filesystem::path> app_data_folder(const EnvironmentLookup& env) {
  constexpr std::string_view kAppFolder = "velmora-escoba";
  // An empty value counts as a relative path, so it falls through to HOME just as an unset one
  // does.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / kAppFolder;
  }
  if (auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute()) {
    return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
  }
  return std::nullopt;
}

bool is_valid_store_name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace velmora::platform

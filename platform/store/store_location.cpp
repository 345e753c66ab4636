/*
 * Finds the app's folders from environment variables and checks store names before they become
 * file names. Both folder functions share one lookup, which only builds a path and creates nothing
 * on disk.
 */
#include "platform/store/store_location.h"

#include <cstdlib>

namespace velmora::platform {

EnvironmentLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const std::string key(name);
    const char* value = std::getenv(key.c_str());
    if (!value) return std::nullopt;
    // Copies the text, since getenv's pointer may stop being valid once the environment changes.
    return std::string(value);
  };
}

namespace {

// $VARIABLE/velmora-escoba, or $HOME/.local/<under>/velmora-escoba.
std::optional<std::filesystem::path> xdg_folder(const EnvironmentLookup& env, std::string_view variable,
                                                std::string_view under) {
  constexpr std::string_view kAppFolder = "velmora-escoba";
  // A relative path is passed over like an unset variable; otherwise the folder would depend on
  // the directory the app was started from.
  if (auto xdg = env(variable); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / kAppFolder;
  }
  if (auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute()) {
    return std::filesystem::path(*home) / ".local" / under / kAppFolder;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> app_data_folder(const EnvironmentLookup& env) {
  return xdg_folder(env, "XDG_DATA_HOME", "share");
}

std::optional<std::filesystem::path> app_state_folder(const EnvironmentLookup& env) {
  return xdg_folder(env, "XDG_STATE_HOME", "state");
}

// The ranges are tested byte by byte, so capitals, dots, slashes and accented letters all fail:
// "../x" stops at its first character.
bool is_valid_store_name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace velmora::platform

#pragma once
// Where the app keeps its files on this desktop: the XDG data folder,
// $XDG_DATA_HOME/velmora-escoba/ when that is an absolute path, otherwise
// $HOME/.local/share/velmora-escoba/. A store called "name" is the file
// name.sqlite in it; names are short lower-case words, so nothing from outside
// can lead the path elsewhere.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Reads one environment variable; tests pass their own table.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
EnvironmentLookup process_environment();

// The app's data folder, or nothing when neither variable gives one.
std::optional<std::filesystem::path> app_data_folder(const EnvironmentLookup& env);

// The app's state folder (what is kept between runs but is no data: logs,
// the window's place): $XDG_STATE_HOME/velmora-escoba/ when absolute,
// otherwise $HOME/.local/state/velmora-escoba/; nothing when neither is set.
std::optional<std::filesystem::path> app_state_folder(const EnvironmentLookup& env);

// Letters a-z, digits, '-' and '_', 1 to 64 of them.
bool is_valid_store_name(std::string_view name);

}  // namespace velmora::platform

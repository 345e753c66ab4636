/*
 * Picks the asset folder and reports what it lacks. The source tree is returned unchecked, so only
 * missing_assets() tells whether the chosen folder is usable.
 */
#include "platform/display/asset_location.h"

#include <system_error>

namespace velmora::platform {

std::filesystem::path find_asset_root(const std::optional<std::filesystem::path>& running_binary,
                                      const std::filesystem::path& installed_from_binary,
                                      const std::filesystem::path& source_tree) {
  std::error_code ec;
  if (running_binary) {
    // With a binary at /opt/x/bin/app and a relative path ../share/x, this gives /opt/x/share/x.
    const auto installed = (running_binary->parent_path() / installed_from_binary).lexically_normal();
    // Passing ec turns a filesystem error into a plain "no" instead of an exception, and the
    // search falls through to the source tree.
    if (std::filesystem::is_directory(installed / "library", ec)) return installed;
  }
  return source_tree;
}

std::string missing_assets(const std::filesystem::path& root) {
  std::error_code ec;
  for (const char* part : {"library", "ui", "cards"}) {
    const auto folder = root / part;
    if (!std::filesystem::is_directory(folder, ec) || std::filesystem::is_empty(folder, ec))
      return "the game's files are missing: " + folder.string() + " is not there or is empty";
  }
  for (const char* screen : {"loader.json", "pantalla1.json"})
    if (!std::filesystem::is_regular_file(root / "library" / screen, ec))
      return "the game's files are missing: no " + (root / "library" / screen).string();
  return {};
}

std::optional<std::filesystem::path> running_binary_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Where this link can't be read, the empty result makes find_asset_root() skip the installed
  // folder.
  if (ec) return std::nullopt;
  return path;
}

}  // namespace velmora::platform

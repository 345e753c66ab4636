/*
 * Chooses the asset folder by testing the disk and asks the system for the binary's path; the
 * error-code overloads turn a failed lookup into a fallback or an empty result, not an exception.
 */
#include "platform/display/asset_location.h"

#include <system_error>

namespace velmora::platform {

std::filesystem::path find_asset_root(const std::optional<std::filesystem::path>& running_binary,
                                      const std::filesystem::path& installed_from_binary,
                                      const std::filesystem::path& source_tree) {
  std::error_code ec;
  if (running_binary) {
    // /opt/x/bin/app with ../share/app gives /opt/x/share/app, worked out on the text alone.
    const auto installed = (running_binary->parent_path() / installed_from_binary).lexically_normal();
    if (std::filesystem::is_directory(installed / "library", ec)) return installed;
  }
  return source_tree;
}

std::optional<std::filesystem::path> running_binary_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return path;
}

}  // namespace velmora::platform

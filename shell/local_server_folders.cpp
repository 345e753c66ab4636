/*
 * Picks the local servers' folders from the environment and, as a separate step, creates or checks
 * a private one. Picking the runtime folder does not create it, so it has to go through
 * secure_private_folder() before locks or secrets are put in it.
 */
#include "shell/local_server_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::shell {
namespace {

constexpr const char* kAppFolder = "velmora-escoba";

// A relative value counts as unset, so the folder cannot depend on the working directory.
std::optional<std::filesystem::path> absolute(const platform::EnvironmentLookup& env, const char* name) {
  auto value = env(name);
  if (!value || !std::filesystem::path(*value).is_absolute()) return std::nullopt;
  return std::filesystem::path(*value);
}

}  // namespace

std::optional<LocalServerFolders> local_server_folders(const platform::EnvironmentLookup& env, std::string& error) {
  const auto runtime = absolute(env, "XDG_RUNTIME_DIR");
  const auto data = platform::app_data_folder(env);
  const auto state = platform::app_state_folder(env);
  if (!data || !state) return error = "neither the XDG folders nor HOME are set", std::nullopt;
  // Without a runtime folder (su, some containers) a private one in /tmp,
  // which secure_private_folder() checks as strictly.
  const std::filesystem::path record = runtime ? *runtime / kAppFolder
                                               : std::filesystem::path("/tmp") / (std::string(kAppFolder) + "-" + std::to_string(geteuid()));
  return LocalServerFolders{record, *state / "logs", *data / "servers"};
}

bool secure_private_folder(const std::filesystem::path& folder, std::string& error) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return error = "cannot create " + folder.string() + ": " + std::strerror(errno), false;
  struct stat st {};
  // lstat() does not follow links, so a symbolic link at this path is refused as not being a
  // folder.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return error = folder.string() + " is not a folder", false;
  if (st.st_uid != geteuid()) return error = folder.string() + " belongs to another user", false;
  // 077 covers the group and other bits: mode 0750 leaves 050 here, and the folder is brought to
  // 0700.
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
    return error = "cannot make " + folder.string() + " owner-only: " + std::strerror(errno), false;
  return true;
}

}  // namespace velmora::shell

#pragma once
// Where the local servers' files go, per user: the record of the running
// servers, their locks and the shared secret in $XDG_RUNTIME_DIR/velmora-escoba
// (owner-only; gone at log-out, as the servers are; /tmp/velmora-escoba-UID
// without one), their logs in
// $XDG_STATE_HOME/velmora-escoba/logs (or ~/.local/state/...), their data in
// the data folder's "servers".
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/store_location.h"

namespace velmora::shell {

struct LocalServerFolders {
  std::filesystem::path runtime;  // record, locks, secret
  std::filesystem::path logs;
  std::filesystem::path data;
};

// The folders for this user; nothing (with `error`) when the environment gives
// no home.
std::optional<LocalServerFolders> local_server_folders(const platform::EnvironmentLookup& env, std::string& error);

// Creates the folder owner-only, or checks that an existing one is a real
// folder of this user that nobody else can read (tightening its mode if not).
bool secure_private_folder(const std::filesystem::path& folder, std::string& error);

}  // namespace velmora::shell

#pragma once
// The escoba-idp command line: the `serve` and `token` subcommands on one
// daemon, defined in one place so SIGHUP can read it again.

#include <CLI/CLI.hpp>

#include "server/idp/net/serve_command.h"
#include "server/idp/net/token_command.h"
#include "server/net/daemon.h"
#include "server/net/setting_changes.h"

namespace velmora::idp {

struct IdpCommands {
  ServeCommand serve;
  TokenCommand token;
  CLI::App* serve_app = nullptr;
  CLI::App* token_app = nullptr;
};

void define_idp(net::Daemon& daemon, IdpCommands& commands);

// The provider reads everything but the log level at start: a reload only
// notes what would need a restart.
void note_restart_settings(const ServeCommand& live, const ServeCommand& fresh, net::SettingChanges& changes);

}  // namespace velmora::idp

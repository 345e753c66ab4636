#include "server/idp/net/idp_commands.h"

namespace velmora::idp {

void define_idp(net::Daemon& daemon, IdpCommands& commands) {
  CLI::App& app = daemon.cli();
  app.require_subcommand(1);
  app.fallthrough();  // --settings and --log-level also after the subcommand
  commands.serve_app = app.add_subcommand("serve", "Run the provider (default --listen 127.0.0.1:8790)");
  commands.serve.add_to(daemon, *commands.serve_app);
  commands.token_app = app.add_subcommand("token", "Print one ID token signed with the key in --data");
  commands.token.add_to(*commands.token_app);
}

void note_restart_settings(const ServeCommand& live, const ServeCommand& fresh, net::SettingChanges& changes) {
  changes.at_restart("listen", net::to_string(live.http.listen), net::to_string(fresh.http.listen));
  changes.at_restart("data", live.data, fresh.data);
  changes.at_restart("audience", live.audience, fresh.audience);
  changes.at_restart("issuer", live.issuer, fresh.issuer);
  changes.at_restart("id-token-ttl", live.id_token_seconds, fresh.id_token_seconds);
  changes.at_restart("code-ttl", live.code_seconds, fresh.code_seconds);
}

}  // namespace velmora::idp

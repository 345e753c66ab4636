// escoba-idp: the development OpenID provider (see idp_service.h).

#include "server/idp/net/idp_commands.h"

namespace {

constexpr const char* description =
    "escoba-idp: an OpenID Connect provider FOR DEVELOPMENT ONLY. It signs in whoever types a name and an\n"
    "e-mail; never use it for real accounts. It plays two issuers: the Google kind at http://HOST:PORT and\n"
    "the Apple kind at http://HOST:PORT/apple. Each serves /.well-known/openid-configuration, /jwks,\n"
    "/authorize (code flow, PKCE S256, loopback redirect addresses only) and /token (authorization_code,\n"
    "refresh_token). Avatars at /avatars/0.png .. /avatars/4.png, health at /healthz, figures at /metrics.";

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  net::Daemon daemon("escoba-idp", description);
  idp::IdpCommands commands;
  idp::define_idp(daemon, commands);
  if (auto code = daemon.parse(argc, argv)) return *code;
  if (!commands.serve_app->parsed()) return commands.token.run();
  daemon.reload_with<idp::IdpCommands>({}, idp::define_idp,
                                       [&commands](const idp::IdpCommands& fresh, net::SettingChanges& changes) {
                                         idp::note_restart_settings(commands.serve, fresh.serve, changes);
                                       });
  return commands.serve.run(daemon);
}

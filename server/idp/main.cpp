// escoba-idp: the development OpenID provider (see idp_service.h).

#include "server/idp/serve_command.h"
#include "server/idp/token_command.h"

namespace {

constexpr const char* description =
    "escoba-idp: an OpenID Connect provider FOR DEVELOPMENT ONLY. It signs in whoever types a name and an\n"
    "e-mail; never use it for real accounts. It plays two issuers: the Google kind at http://HOST:PORT and\n"
    "the Apple kind at http://HOST:PORT/apple. Each serves /.well-known/openid-configuration, /jwks,\n"
    "/authorize (code flow, PKCE S256, loopback redirect addresses only) and /token (authorization_code,\n"
    "refresh_token). Avatars at /avatars/0.png .. /avatars/4.png, health at /healthz.";

}  // namespace

int main(int argc, char** argv) {
  velmora::net::Daemon daemon("escoba-idp", description);
  CLI::App& app = daemon.cli();
  // Exactly one subcommand must be given, which the choice in the last line relies on.
  app.require_subcommand(1);
  app.fallthrough();  // --settings and --log-level also after the subcommand
  // Parsing writes the option values straight into these two objects, so both must exist before
  // parse and outlive it.
  velmora::idp::ServeCommand serve;
  velmora::idp::TokenCommand token;
  auto* serve_app = app.add_subcommand("serve", "Run the provider (default --listen 127.0.0.1:8790)");
  serve.add_to(daemon, *serve_app);
  auto* token_app = app.add_subcommand("token", "Print one ID token signed with the key in --data");
  token.add_to(*token_app);
  // A value here is an exit code that ends the program before either command runs.
  if (auto code = daemon.parse(argc, argv)) return *code;
  // If serve was not parsed, token was, because one of the two is required.
  return serve_app->parsed() ? serve.run(daemon) : token.run();
}

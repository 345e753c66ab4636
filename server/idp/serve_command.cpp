/*
 * Declares the options of the serving command and starts the provider from them. run opens the key
 * and both stores first, so a bad data folder stops it before a port is bound. It then binds,
 * records the issuer base and hands requests to one IdpService. The daemon gets control last, and
 * its result is the exit code.
 */
#include "server/idp/serve_command.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "identity/verifier_settings.h"
#include "server/idp/idp_service.h"
#include "server/idp/idp_state.h"

namespace velmora::idp {

void ServeCommand::add_to(net::Daemon& daemon, CLI::App& app) {
  http.listen = {"127.0.0.1", 8790};
  http.server_name = "escoba-idp";
  // Set before the option is declared, because capture_default_str records the value held at that
  // moment.
  audience = identity::default_audience;
  daemon.add_http_options(http, &app);
  app.add_option("--data", data, "Data folder: signing key, subjects, refresh tokens (made 0700 if missing)")
      ->required();
  app.add_option("--audience", audience, "The only client id accepted (the app's)")->capture_default_str();
  app.add_option("--issuer", issuer, "Issuer address to announce; default http://HOST:PORT as bound");
  app.add_option("--id-token-ttl", id_token_seconds, "Seconds an ID token is valid")
      ->check(CLI::Range(60, 86400))->capture_default_str();
  app.add_option("--code-ttl", code_seconds, "Seconds an authorization code is valid")
      ->check(CLI::Range(10, 600))->capture_default_str();
}

int ServeCommand::run(net::Daemon& daemon) {
  std::string error;
  auto opened = open_idp_folder(data, error);
  if (!opened) return net::Daemon::fail(error);
  auto subjects = Subjects::load(opened->folder, error);
  if (!subjects) return net::Daemon::fail(error);
  auto refresh_tokens = RefreshTokens::load(opened->folder, error);
  if (!refresh_tokens) return net::Daemon::fail(error);

  boost::asio::io_context io;
  net::HttpServer server(io, http);
  // The issuer names the port, which is known once bound.
  if (auto start_error = server.start()) return net::Daemon::fail(*start_error);
  // The base loses its trailing slashes because /apple and the endpoint paths are appended to it.
  std::string base = issuer.empty() ? "http://" + net::to_string(server.local_address()) : issuer;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (!record_issuer(opened->folder, base, error)) return net::Daemon::fail(error);

  // Whole seconds since the Unix epoch, with the fraction cut off: 12.9 gives 12.
  const SecondsClock clock = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The service keeps a reference to the key and is handed both stores by reference, so all of
  // them are declared earlier and outlive it.
  IdpService service(IdpSettings{base, audience, id_token_seconds, code_seconds}, opened->key, *subjects,
                     *refresh_tokens, clock);
  server.handle([&service](const net::Request& request) { return service.handle(request); });
  spdlog::warn("development identity provider: it believes whoever signs in; issuer {}", base);
  const auto bound = server.local_address().host;
  if (bound != "127.0.0.1" && bound != "::1")
    spdlog::warn("listening on {}, not on loopback: other machines can sign in as anyone here", bound);
  return daemon.run(io, server);
}

}  // namespace velmora::idp

#include "server/idp/net/serve_command.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "identity/verifier_settings.h"
#include "server/idp/core/idp_service.h"
#include "server/idp/core/idp_state.h"
#include "server/idp/net/net_exchange.h"
#include "server/net/metrics_registry.h"

namespace velmora::idp {
namespace {

// Under either issuer (the Apple kind lives under /apple).
std::vector<std::string> endpoint_paths() {
  std::vector<std::string> paths{"/"};
  for (const char* base : {"", "/apple"})
    for (const char* end : {"/.well-known/openid-configuration", "/jwks", "/authorize", "/token"})
      paths.push_back(std::string(base) + end);
  for (int i = 0; i < 5; ++i) paths.push_back("/avatars/" + std::to_string(i) + ".png");
  return paths;
}

// A sign-in is a posted /authorize form that redirects back to the app; a
// token grant is a posted /token answered 200.
void count_logins(net::CounterFamily& logins, const net::Request& request, const net::Response& response) {
  if (request.method() != net::http::verb::post) return;
  const std::string_view target(request.target().data(), request.target().size());
  const std::string_view path = target.substr(0, target.find('?'));
  const bool ok = response.result_int() < 400;
  if (path.ends_with("/authorize")) logins.at(ok ? "signed_in" : "sign_in_refused").add();
  if (path.ends_with("/token")) logins.at(ok ? "token_issued" : "token_refused").add();
}

}  // namespace

void ServeCommand::add_to(net::Daemon& daemon, CLI::App& app) {
  http.listen = {"127.0.0.1", 8790};
  http.server_name = "escoba-idp";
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
  std::string base = issuer.empty() ? "http://" + net::to_string(server.local_address()) : issuer;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (!record_issuer(opened->folder, base, error)) return net::Daemon::fail(error);

  const SecondsClock clock = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  IdpService service(IdpSettings{base, audience, id_token_seconds, code_seconds}, opened->key, *subjects,
                     *refresh_tokens, clock);
  server.name_endpoints(endpoint_paths());
  auto& logins = server.metrics().counters("escoba_idp_logins_total", "Sign-ins and token grants by outcome", "outcome");
  server.handle([&service, &logins](const net::Request& request) {
    net::Response response = to_net(request, service.handle(from_net(request)));
    count_logins(logins, request, response);
    return response;
  });
  spdlog::warn("development identity provider: it believes whoever signs in; issuer {}", base);
  const auto bound = server.local_address().host;
  if (bound != "127.0.0.1" && bound != "::1")
    spdlog::warn("bound to {}, not to loopback: other machines can sign in as anyone here", bound);
  return daemon.run(io, server);
}

}  // namespace velmora::idp

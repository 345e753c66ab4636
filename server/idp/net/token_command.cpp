#include "server/idp/net/token_command.h"

#include <chrono>
#include <iostream>

#include "identity/verifier_settings.h"
#include "server/idp/core/id_token_maker.h"
#include "server/idp/core/idp_state.h"
#include "server/idp/core/issuers.h"
#include "server/net/daemon.h"

namespace velmora::idp {

void TokenCommand::add_to(CLI::App& app) {
  audience = identity::default_audience;
  app.add_option("--data", data, "Data folder of the provider (its signing key)")->required();
  app.add_option("--sub", subject, "Subject (user id) of the token")->required();
  app.add_option("--name", name, "given_name and name")->required();
  app.add_option("--email", email, "e-mail (may be \"\")")->required();
  app.add_option("--photo", photo, "picture address");
  app.add_option("--kind", kind, "google or apple")->check(CLI::IsMember({"google", "apple"}))->capture_default_str();
  app.add_option("--ttl", ttl, "Seconds the token is valid")->check(CLI::Range(1, 365 * 24 * 3600))
      ->capture_default_str();
  app.add_option("--audience", audience, "aud of the token (the app's client id)")->capture_default_str();
  app.add_option("--issuer", issuer,
                 "iss of the token; default: the address `serve` with this --data announced (plus /apple for "
                 "--kind apple)");
}

int TokenCommand::run() const {
  std::string error;
  auto opened = open_idp_folder(data, error);
  if (!opened) return net::Daemon::fail(error);
  identity::AccountKind account = identity::AccountKind::google;
  identity::parse_account_kind(kind, account);
  std::string iss = issuer;
  if (iss.empty()) {
    auto base = recorded_issuer(opened->folder, error);
    if (!base) return net::Daemon::fail(error.empty() ? "no issuer recorded in " + data +
                                                            ": run `escoba-idp serve` with it once, or give --issuer"
                                                      : error);
    iss = issuer_of(account, *base).url;
  }
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  Profile profile{account, subject, name, email, photo};
  auto token = make_id_token(opened->key, TokenRequest{iss, audience, profile, "", now, ttl});
  if (!token) return net::Daemon::fail("cannot sign the token");
  std::cout << *token << std::endl;
  return net::exit_ok;
}

}  // namespace velmora::idp

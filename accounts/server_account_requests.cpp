/*
 * Forwards account requests to a score client that is looked up afresh for each call, so no
 * pointer is kept between requests. Each method passes its own name to the lookup, which traces
 * that name when it finds no client.
 */
#include "accounts/server_account_requests.h"

namespace velmora::accounts {

ScoreClient* ServerAccountRequests::client(const char* request) const {
  ScoreClient* c = client_ ? client_() : nullptr;
  if (!c && trace_) trace_(std::string("sin servidor de puntuaciones: ") + request + " no enviada");
  return c;
}

void ServerAccountRequests::grabadatosapple(const std::string& idapple, const std::string& email,
                                            const std::string& nombre) {
  if (auto* c = client("grabadatosapple")) c->grabadatosapple(ScorePlayer{nombre, email, "", idapple});
}

void ServerAccountRequests::recuperadatosapple(const std::string& idapple,
                                               std::function<void(const std::vector<AppleProfile>&)> llega,
                                               std::function<void()> fallo) {
  auto* c = client("recuperadatosapple");
  // Without a client the failure callback runs at once, before this call returns, so `fallo` has
  // to be set.
  if (!c) return fallo();
  // The client reports one profile while `llega` takes a list, hence the list of one.
  c->recuperadatosapple(
      idapple, [llega](const AppleProfile& perfil) { llega({perfil}); }, std::move(fallo));
}

void ServerAccountRequests::borradatosgoogle(const std::string& email) {
  if (auto* c = client("borradatosgoogle")) c->borradatosgoogle(email);
}

void ServerAccountRequests::borradatosapple(const std::string& idapple) {
  if (auto* c = client("borradatosapple")) c->borradatosapple(idapple);
}

}  // namespace velmora::accounts

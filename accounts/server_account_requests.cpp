#include "accounts/server_account_requests.h"

namespace velmora::accounts {

ScoreClient* ServerAccountRequests::cliente(const char* peticion) const {
  ScoreClient* c = cliente_ ? cliente_() : nullptr;
  if (!c && traza_) traza_(std::string("sin servidor de puntuaciones: ") + peticion + " no enviada");
  return c;
}

void ServerAccountRequests::grabadatosapple(const std::string& idapple, const std::string& email,
                                            const std::string& nombre) {
  if (auto* c = cliente("grabadatosapple")) c->grabadatosapple(Jugador{nombre, email, "", idapple});
}

void ServerAccountRequests::recuperadatosapple(const std::string& idapple,
                                               std::function<void(const std::vector<AppleProfile>&)> llega,
                                               std::function<void()> fallo) {
  auto* c = cliente("recuperadatosapple");
  if (!c) return fallo();
  c->recuperadatosapple(
      idapple, [llega](const AppleProfile& perfil) { llega({perfil}); }, std::move(fallo));
}

void ServerAccountRequests::borradatosgoogle(const std::string& email) {
  if (auto* c = cliente("borradatosgoogle")) c->borradatosgoogle(email);
}

void ServerAccountRequests::borradatosapple(const std::string& idapple) {
  if (auto* c = cliente("borradatosapple")) c->borradatosapple(idapple);
}

}  // namespace velmora::accounts

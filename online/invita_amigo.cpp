// The inviter's side of a private game: the invitation panel with the
// friends online, the invitation, and the three answers that can come back.

#include "online/private_games.h"

namespace velmora::online {

namespace pr = protocol;

void PrivateGames::abre_panel() {
  cierra_todo();
  facefriends2::Hooks g;
  g.creaprivada = [this](const FriendRecord& a) { creaprivada(a); };
  g.salir = [this] { salir(); };
  faceamigospriv_ = std::make_unique<facefriends2>(loop_, library_, ganchos_.carga_foto, std::move(g));
  raiz_.add_child(faceamigospriv_->object());
}

void PrivateGames::pideamigos() {
  if (faceamigospriv_) return;
  abre_panel();
  pr::TextArray ids;
  if (ganchos_.amigos)
    for (const FriendRecord& a : ganchos_.amigos()) ids.push_back(a.id);
  envia("amigosprivada", {{"listaamigos", std::move(ids)}});
}

bool PrivateGames::amigosprivada(const pr::Object& params) {
  const auto lista = listed_friends(params, ganchos_.amigos ? ganchos_.amigos() : std::vector<FriendRecord>{});
  if (!lista) return false;
  // An invitation on its way keeps its panel.
  if (faceamigpriv3_) return true;
  abre_panel();
  faceamigospriv_->muestra(*lista);
  return true;
}

void PrivateGames::creaprivada(const FriendRecord& amigo) {
  if (!faceamigospriv_ || faceamigpriv3_) return;
  faceamigospriv_->espera(amigo, ganchos_.musica && ganchos_.musica(), ganchos_.sonidos);
  envia("amigoaconectar", {{"amigo", amigo.id}});
  faceamigpriv3_ = true;
}

// An answer without an invitation waiting for it is ignored.
void PrivateGames::responde(std::string_view panel) {
  if (!faceamigospriv_ || !faceamigpriv3_) return;
  faceamigospriv_->paracuenta();
  faceamigospriv_->resultado(panel);
  faceamigpriv3_ = false;
}

bool PrivateGames::noquiere(const pr::Object&) {
  responde("facepriv4");
  return true;
}

bool PrivateGames::fintuinvita(const pr::Object&) {
  responde("facepriv5");
  return true;
}

bool PrivateGames::amigoanoconectar(const pr::Object&) {
  responde("facepriv2");
  return true;
}

void PrivateGames::paracuenta() {
  if (faceamigospriv_) faceamigospriv_->paracuenta();
}

void PrivateGames::salir() { cierra_todo(); }

}  // namespace velmora::online

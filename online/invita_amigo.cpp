// The inviter's side of a private game: the invitation panel with the
// friends online, the invitation, and the three answers that can come back.

#include "online/private_games.h"

namespace velmora::online {

namespace pr = protocol;

void PrivateGames::open_panel() {
  close_all();
  facefriends2::Hooks g;
  g.creaprivada = [this](const FriendRecord& a) { creaprivada(a); };
  g.salir = [this] { salir(); };
  faceamigospriv_ = std::make_unique<facefriends2>(loop_, library_, hooks_.carga_foto, std::move(g));
  root_.add_child(faceamigospriv_->object());
}

void PrivateGames::pideamigos() {
  if (faceamigospriv_) return;
  open_panel();
  pr::TextArray ids;
  if (hooks_.amigos)
    for (const FriendRecord& a : hooks_.amigos()) ids.push_back(a.id);
  send("amigosprivada", {{"listaamigos", std::move(ids)}});
}

bool PrivateGames::amigosprivada(const pr::Object& params) {
  const auto lista = listed_friends(params, hooks_.amigos ? hooks_.amigos() : std::vector<FriendRecord>{});
  if (!lista) return false;
  // An invitation on its way keeps its panel.
  if (faceamigpriv3_) return true;
  open_panel();
  faceamigospriv_->muestra(*lista);
  return true;
}

void PrivateGames::creaprivada(const FriendRecord& amigo) {
  if (!faceamigospriv_ || faceamigpriv3_) return;
  faceamigospriv_->espera(amigo, hooks_.musica && hooks_.musica(), hooks_.sonidos);
  send("amigoaconectar", {{"amigo", amigo.id}});
  faceamigpriv3_ = true;
}

// An answer without an invitation waiting for it is ignored.
void PrivateGames::answer(std::string_view panel) {
  if (!faceamigospriv_ || !faceamigpriv3_) return;
  faceamigospriv_->paracuenta();
  faceamigospriv_->resultado(panel);
  faceamigpriv3_ = false;
}

bool PrivateGames::noquiere(const pr::Object&) {
  answer("facepriv4");
  return true;
}

bool PrivateGames::fintuinvita(const pr::Object&) {
  answer("facepriv5");
  return true;
}

bool PrivateGames::amigoanoconectar(const pr::Object&) {
  answer("facepriv2");
  return true;
}

void PrivateGames::paracuenta() {
  if (faceamigospriv_) faceamigospriv_->paracuenta();
}

void PrivateGames::salir() { close_all(); }

}  // namespace velmora::online

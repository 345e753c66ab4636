// The invited player's side of a private game: the accept dialog, the
// answer, and the end of an invitation left unanswered.

#include "online/private_games.h"

#include "table/table_screen.h"
#include "platform/widgets/button_tap.h"

namespace velmora::online {

namespace pr = protocol;

namespace {
// A room name the server could make from an inviter's id.
constexpr std::size_t kMaxId = 256;
}  // namespace

bool PrivateGames::amigoaconectar(const pr::Object& params) {
  const auto amo = pr::get_text(params, "amo");
  if (!amo || amo->empty() || amo->size() > kMaxId) return false;
  // A player in a started game keeps the previous inviter and sees no dialog.
  if (started_) return true;
  Friend_ = *amo;
  close_dialog();
  const auto amigos = hooks_.amigos ? hooks_.amigos() : std::vector<FriendRecord>{};
  faceamigpriv_ =
      std::make_unique<FriendPanel>(library_, "facepriv1", friend_record_of(Friend_, amigos), hooks_.carga_foto);
  if (auto* b = faceamigpriv_->control("aceptar_bt")) platform::set_button_tap(*b, [this] { aceptar_fn(); });
  if (auto* b = faceamigpriv_->control("rechazar_bt")) platform::set_button_tap(*b, [this] { rechazar_fn(); });
  root_.add_child(faceamigpriv_->object());
  faceamigpriv_->cuenta(loop_, hooks_.musica && hooks_.musica(), hooks_.sonidos);
  return true;
}

void PrivateGames::aceptar_fn() {
  auto* c = session_.client();
  if (!faceamigpriv_ || !c) return;
  faceamigpriv_->paracuenta();
  c->set_user_variables({{"grupo", 3}});
  c->join_room(Friend_);
  joining_ = true;
  close_dialog();
}

void PrivateGames::rechazar_fn() {
  if (!faceamigpriv_) return;
  faceamigpriv_->paracuenta();
  send("noquiere", {{"amigo", Friend_}});
  close_dialog();
}

bool PrivateGames::finivita(const pr::Object&) {
  close_dialog();
  return true;
}

}  // namespace velmora::online

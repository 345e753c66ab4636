// Where a load player sits and how it gets to its next game: a public room
// it joins again and again, or a private room its host opens by inviting
// the guest ("amigoaconectar") after each game. Private rooms have no limit
// in number, so they carry games beyond the public rooms' hundred a group.

#include "tools/game-load/load_player.h"

#include "protocol/codec.h"

namespace velmora::load {

namespace pr = protocol;

namespace {

pr::Message join(const std::string& room) { return {std::string(pr::request::kJoinRoom), {{"room", room}}}; }

pr::Message extension(std::string cmd, pr::Object params) {
  return {std::string(pr::request::kExtension), {{"cmd", std::move(cmd)}, {"params", std::move(params)}}};
}

// A host asks again a little later while its guest is not there to be asked.
constexpr std::chrono::milliseconds kInviteAgain{200};

}  // namespace

// Right behind the login.
void LoadPlayer::sit_down() {
  if (setup_.seating == Seating::public_room) send(join(setup_.room));
  if (setup_.seating == Seating::host) invite();
}

// A finished game: back to the lobby, then the same table again.
void LoadPlayer::next_game() {
  if (measuring_) ++counts_.games_finished;
  player_.nueva_partida();
  seated_ = false;
  if (leave_at_end_) return leave_now();
  send(join("The Lobby"));
  sit_down();
}

void LoadPlayer::invite() { send(extension("amigoaconectar", {{"amigo", setup_.room}})); }

// The guest takes every invitation; the host asks again while the guest is
// away ("fintuinvita") or still at its last game ("amigoanoconectar").
void LoadPlayer::on_invitation(const pr::Message& event) {
  if (event.type != pr::event::kExtensionResponse || setup_.seating == Seating::idle) return;
  const auto cmd = pr::get_text(event.fields, "cmd").value_or("");
  const auto params = pr::get_object(event.fields, "params").value_or(pr::Object{});
  if (setup_.seating == Seating::guest && cmd == "amigoaconectar") {
    if (auto host = pr::get_text(params, "amo")) send(join(*host));
    return;
  }
  if (setup_.seating != Seating::host || (cmd != "fintuinvita" && cmd != "amigoanoconectar")) return;
  if (player_.empezada() || leaving_) return;
  invite_timer_.expires_after(kInviteAgain);
  invite_timer_.async_wait([self = shared_from_this()](boost::beast::error_code ec) {
    if (!ec && !self->stopped_ && !self->leaving_ && !self->player_.empezada()) self->invite();
  });
}

}  // namespace velmora::load

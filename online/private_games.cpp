// Construction, the registrations with the dispatcher, the groups screen's
// button, and what the panels need to know of the rooms: whether the room
// last joined holds a started game, and who the opponent of a new game is.

#include "online/private_games.h"

#include <algorithm>
#include <utility>

#include "platform/loop/release_later.h"
#include "table/table_screen.h"
#include "platform/widgets/button_tap.h"

namespace velmora::online {

namespace pr = protocol;

namespace {
constexpr unsigned kPantallaGrupos = 6;

// Anything short of an explicit true, including missing "vars", means the room's game has not
// started.
bool started_de(const pr::Object& room) {
  const pr::Object vars = pr::get_object(room, "vars").value_or(pr::Object{});
  return pr::get_bool(vars, "started").value_or(false);
}
}  // namespace

PrivateGames::PrivateGames(platform::EventLoop& loop, const platform::Library& library,
                           platform::DisplayObject& root, OnlineSession& session, PrivateGameHooks hooks)
    : loop_(loop), library_(library), root_(root), session_(session), hooks_(std::move(hooks)) {
  subscribe();
}

// close_all() passes open panels to loop_, which therefore has to outlive this object.
PrivateGames::~PrivateGames() {
  close_all();
  if (boton_) boton_->remove_from_parent();
}

void PrivateGames::subscribe() {
  subscriptions_.command("amigosprivada", this, &PrivateGames::amigosprivada);
  subscriptions_.command("noquiere", this, &PrivateGames::noquiere);
  subscriptions_.command("fintuinvita", this, &PrivateGames::fintuinvita);
  subscriptions_.command("amigoanoconectar", this, &PrivateGames::amigoanoconectar);
  subscriptions_.command("amigoaconectar", this, &PrivateGames::amigoaconectar);
  // The server's word "fininvita" differs from the method's spelling; changing the string would
  // leave the accept dialog open when the invitation ends.
  subscriptions_.command("fininvita", this, &PrivateGames::finivita);
  subscriptions_.command("ready", this, &PrivateGames::ready);
  subscriptions_.event(pr::event::kRoomJoin, this, &PrivateGames::onJoinRoom);
  subscriptions_.event(pr::event::kRoomJoinError, this, &PrivateGames::onJoinRoomError);
  subscriptions_.event(pr::event::kRoomVariablesUpdate, this, &PrivateGames::onRoomVars);
  subscriptions_.event(pr::event::kUserEnterRoom, this, &PrivateGames::onUserEnter);
  subscriptions_.event(pr::event::kUserExitRoom, this, &PrivateGames::onUserExit);
  subscriptions_.event(pr::event::kConnectionLost, this, &PrivateGames::onConnectionLost);
}

// Nothing is sent or kept for later while there is no client.
void PrivateGames::send(const std::string& cmd, pr::Object params) {
  if (auto* c = session_.client()) c->send_extension(cmd, params);
}

// Follows the lobby's screen codes: the button is attached for the groups screen and detached for
// any other, 0 included. It is created once, at the first need, and keeps its tap action between
// visits.
void PrivateGames::pantalla(unsigned codigo) {
  if (codigo != kPantallaGrupos) {
    if (boton_) boton_->remove_from_parent();
    return;
  }
  if (!boton_) {
    boton_ = library_.create("amigospriv_bt");
    if (!boton_) return;
    platform::set_button_tap(*boton_, [this] { pideamigos(); });
  }
  root_.add_child(boton_);
}

// A join without a room id returns before any state is touched. Otherwise the id, flag and user
// list are all taken from the new room, and onRoomVars, onUserEnter and onUserExit use room_id_ to
// ignore the other rooms.
bool PrivateGames::onJoinRoom(const pr::Object& fields) {
  const auto room = pr::get_object(fields, "room");
  const auto id = room ? pr::get_int(*room, "id") : std::nullopt;
  if (!id) return false;
  room_id_ = *id;
  // The join begun in aceptar_fn() has succeeded, so a later join error must not be taken for its
  // failure.
  joining_ = false;
  started_ = started_de(*room);
  room_users_ = pr::get<pr::ObjectArray>(*room, "users").value_or(pr::ObjectArray{});
  // Only game rooms have a group; "The Lobby" has "".
  if (!pr::get_text(*room, "group").value_or("").empty()) close_all();
  return true;
}

// aceptar_fn() sets "grupo" to 3 before it asks for the room. If that join fails, the variable
// goes back to the lobby's group: with hooks_.grupo() giving 1, 1 is sent. Errors of joins not
// started there find joining_ false and change nothing.
bool PrivateGames::onJoinRoomError(const pr::Object&) {
  if (!std::exchange(joining_, false)) return true;
  const unsigned grupo = hooks_.grupo ? hooks_.grupo() : 0;
  if (auto* c = session_.client()) c->set_user_variables({{"grupo", static_cast<int>(grupo)}});
  return true;
}

bool PrivateGames::onRoomVars(const pr::Object& fields) {
  const auto room = pr::get_object(fields, "room");
  const auto id = room ? pr::get_int(*room, "id") : std::nullopt;
  if (!id) return false;
  // started_ decides whether amigoaconectar() shows a dialog, so only the joined room may change
  // it.
  if (*id == room_id_) started_ = started_de(*room);
  return true;
}

bool PrivateGames::onUserEnter(const pr::Object& fields) {
  const auto room = pr::get_int(fields, "room");
  const auto user = pr::get_object(fields, "user");
  if (!room || !user) return false;
  if (*room == room_id_) room_users_.push_back(*user);
  return true;
}

// The event carries the user's number, not an object. Erasing by id removes each matching entry,
// and an unknown id leaves the list as it was.
bool PrivateGames::onUserExit(const pr::Object& fields) {
  const auto room = pr::get_int(fields, "room");
  const auto user = pr::get_int(fields, "user");
  if (!room || !user) return false;
  if (*room == room_id_)
    std::erase_if(room_users_, [&](const pr::Object& u) { return pr::get_int(u, "id") == *user; });
  return true;
}

// started_ must be cleared here: left true, it would make amigoaconectar() ignore invitations
// after a reconnect until another room was joined.
bool PrivateGames::onConnectionLost(const pr::Object&) {
  close_all();
  joining_ = false;
  room_id_ = -1;
  started_ = false;
  room_users_.clear();
  return true;
}

// A game begins: a waiting invitation is over, and the opponent is kept.
bool PrivateGames::ready(const pr::Object&) {
  // Stops the inviter's countdown; clearing the mark after it makes answer() ignore a refusal or
  // timeout that arrives late.
  paracuenta();
  faceamigpriv3_ = false;
  anota_rival();
  return true;
}

// Looks for the other seated player in the list kept by the room events. If this player is id 10
// in seat 2 and id 11 has seat 1, id 11 is reported; a user without "player_id" counts as seat 0
// and is skipped. The search ends at the first match, so the hook runs at most once.
void PrivateGames::anota_rival() {
  if (!hooks_.anota_rival) return;
  for (const pr::Object& u : room_users_) {
    const auto seat = pr::get_int(u, "player_id").value_or(0);
    const auto name = pr::get_text(u, "name");
    // The own entry is told apart by the id from the login, so that id must be known before a game
    // begins.
    if ((seat != 1 && seat != 2) || !name || pr::get_int(u, "id") == session_.user_id()) continue;
    const pr::Object vars = pr::get_object(u, "vars").value_or(pr::Object{});
    hooks_.anota_rival({*name, pr::get_text(vars, "nombre").value_or(""), pr::get_text(vars, "photo").value_or("")});
    return;
  }
}

// A panel may be closed by one of its own buttons: it leaves the screen now
// and goes on the next turn of the loop.
void PrivateGames::close_all() {
  // Cleared even when no panel is open, because a mark left set would make creaprivada() refuse
  // the next invitation.
  faceamigpriv3_ = false;
  if (faceamigospriv_) {
    // The panel is destroyed only later, so its countdown must be stopped explicitly.
    faceamigospriv_->paracuenta();
    faceamigospriv_->object()->remove_from_parent();
    platform::release_later(loop_, std::move(faceamigospriv_));
  }
  close_dialog();
}

// aceptar_fn() and rechazar_fn() come here from the dialog's own buttons, so it must outlive their
// handlers. They read Friend_, not the dialog, for the inviter's id, and it stays valid after the
// close.
void PrivateGames::close_dialog() {
  if (!faceamigpriv_) return;
  faceamigpriv_->quita();
  platform::release_later(loop_, std::move(faceamigpriv_));
}

}  // namespace velmora::online

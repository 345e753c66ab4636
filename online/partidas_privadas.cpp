// Construction, the registrations with the dispatcher, the groups screen's
// button, and what the panels need to know of the rooms: whether the room
// last joined holds a started game, and who the opponent of a new game is.

#include "online/partidas_privadas.h"

#include <algorithm>
#include <utility>

#include "platform/loop/release_later.h"
#include "table/table_screen.h"
#include "platform/widgets/button_tap.h"

namespace velmora::online {

namespace pr = protocol;

namespace {
constexpr unsigned kPantallaGrupos = 6;

// A room without "vars", or whose vars have no "started", counts as not started.
bool started_de(const pr::Object& room) {
  const pr::Object vars = pr::get_object(room, "vars").value_or(pr::Object{});
  return pr::get_bool(vars, "started").value_or(false);
}
}  // namespace

PartidasPrivadas::PartidasPrivadas(platform::EventLoop& loop, const platform::Library& library,
                                   platform::DisplayObject& raiz, OnlineSession& session, PrivateGameHooks ganchos)
    : loop_(loop), library_(library), raiz_(raiz), session_(session), ganchos_(std::move(ganchos)) {
  registra();
}

// Closing hands open panels to loop_, so the loop must still be alive at this point.
PartidasPrivadas::~PartidasPrivadas() {
  cierra_todo();
  if (boton_) boton_->remove_from_parent();
}

void PartidasPrivadas::registra() {
  registros_.command("amigosprivada", this, &PartidasPrivadas::amigosprivada);
  registros_.command("noquiere", this, &PartidasPrivadas::noquiere);
  registros_.command("fintuinvita", this, &PartidasPrivadas::fintuinvita);
  registros_.command("amigoanoconectar", this, &PartidasPrivadas::amigoanoconectar);
  registros_.command("amigoaconectar", this, &PartidasPrivadas::amigoaconectar);
  // The command is spelled "fininvita" and the method finivita; the string is what the dispatcher
  // matches, so the two must not be aligned by renaming it.
  registros_.command("fininvita", this, &PartidasPrivadas::finivita);
  registros_.command("ready", this, &PartidasPrivadas::ready);
  registros_.event(pr::event::kRoomJoin, this, &PartidasPrivadas::onJoinRoom);
  registros_.event(pr::event::kRoomJoinError, this, &PartidasPrivadas::onJoinRoomError);
  registros_.event(pr::event::kRoomVariablesUpdate, this, &PartidasPrivadas::onRoomVars);
  registros_.event(pr::event::kUserEnterRoom, this, &PartidasPrivadas::onUserEnter);
  registros_.event(pr::event::kUserExitRoom, this, &PartidasPrivadas::onUserExit);
  registros_.event(pr::event::kConnectionLost, this, &PartidasPrivadas::onConnectionLost);
}

// Without a client the command is dropped, not queued for a later connection.
void PartidasPrivadas::envia(const std::string& cmd, pr::Object params) {
  if (auto* c = session_.client()) c->send_extension(cmd, params);
}

// Called with the code of the screen now shown. The button is made on the first visit to the
// groups screen and only detached afterwards, so later visits put the same one back. If the
// library cannot make it, the next visit tries again.
void PartidasPrivadas::pantalla(unsigned codigo) {
  if (codigo != kPantallaGrupos) {
    if (boton_) boton_->remove_from_parent();
    return;
  }
  if (!boton_) {
    boton_ = library_.create("amigospriv_bt");
    if (!boton_) return;
    platform::set_button_tap(*boton_, [this] { pideamigos(); });
  }
  raiz_.add_child(boton_);
}

// Replaces all that is known of the previous room: id, started flag and users. The later room
// events are compared with sala_, so a join without an id is refused before anything changes.
bool PartidasPrivadas::onJoinRoom(const pr::Object& fields) {
  const auto room = pr::get_object(fields, "room");
  const auto id = room ? pr::get_int(*room, "id") : std::nullopt;
  if (!id) return false;
  sala_ = *id;
  uniendose_ = false;
  started_ = started_de(*room);
  usuarios_ = pr::get<pr::ObjectArray>(*room, "users").value_or(pr::ObjectArray{});
  // Only game rooms have a group; "The Lobby" has "".
  if (!pr::get_text(*room, "group").value_or("").empty()) cierra_todo();
  return true;
}

// Acts only on a failed join that uniendose_ was marking, and clears the mark in the same step, so
// a second error does nothing. The "grupo" user variable is then set to the group the hook names,
// or 0 without a hook.
bool PartidasPrivadas::onJoinRoomError(const pr::Object&) {
  if (!std::exchange(uniendose_, false)) return true;
  const unsigned grupo = ganchos_.grupo ? ganchos_.grupo() : 0;
  if (auto* c = session_.client()) c->set_user_variables({{"grupo", static_cast<int>(grupo)}});
  return true;
}

bool PartidasPrivadas::onRoomVars(const pr::Object& fields) {
  const auto room = pr::get_object(fields, "room");
  const auto id = room ? pr::get_int(*room, "id") : std::nullopt;
  if (!id) return false;
  // Updates of other rooms are accepted but change nothing. For the joined room the flag is read
  // afresh, so vars without "started" turn it off.
  if (*id == sala_) started_ = started_de(*room);
  return true;
}

// Here "user" is a whole object, kept for anota_rival(); in onUserExit the same field is only the
// user's number.
bool PartidasPrivadas::onUserEnter(const pr::Object& fields) {
  const auto room = pr::get_int(fields, "room");
  const auto user = pr::get_object(fields, "user");
  if (!room || !user) return false;
  if (*room == sala_) usuarios_.push_back(*user);
  return true;
}

bool PartidasPrivadas::onUserExit(const pr::Object& fields) {
  const auto room = pr::get_int(fields, "room");
  const auto user = pr::get_int(fields, "user");
  if (!room || !user) return false;
  // With users 4 and 7 listed, an exit of 7 leaves 4. An entry without an id never equals the
  // number and stays.
  if (*room == sala_)
    std::erase_if(usuarios_, [&](const pr::Object& u) { return pr::get_int(u, "id") == *user; });
  return true;
}

// Forgets the room along with the panels. A started_ left true would carry the old game's state
// into the next connection.
bool PartidasPrivadas::onConnectionLost(const pr::Object&) {
  cierra_todo();
  uniendose_ = false;
  sala_ = -1;
  started_ = false;
  usuarios_.clear();
  return true;
}

// A game begins: a waiting invitation is over, and the opponent is kept.
bool PartidasPrivadas::ready(const pr::Object&) {
  // The countdown stops before the waiting mark is cleared, since the game's start has settled the
  // invitation.
  paracuenta();
  faceamigpriv3_ = false;
  anota_rival();
  return true;
}

// Reports the first user in seat 1 or 2 who has a name and is not this player. With this player as
// id 10 in seat 1, id 11 in seat 2 and id 12 without a seat, the hook gets id 11. A missing
// "player_id" reads as 0 and is passed over; if nobody fits, the hook is not called.
void PartidasPrivadas::anota_rival() {
  if (!ganchos_.anota_rival) return;
  for (const pr::Object& u : usuarios_) {
    const auto seat = pr::get_int(u, "player_id").value_or(0);
    const auto name = pr::get_text(u, "name");
    if ((seat != 1 && seat != 2) || !name || pr::get_int(u, "id") == session_.user_id()) continue;
    const pr::Object vars = pr::get_object(u, "vars").value_or(pr::Object{});
    // The name is required by the test above, while "nombre" and "photo" may be absent and are
    // then passed as empty text.
    ganchos_.anota_rival({*name, pr::get_text(vars, "nombre").value_or(""), pr::get_text(vars, "photo").value_or("")});
    return;
  }
}

// A panel may be closed by one of its own buttons: it leaves the screen now
// and goes on the next turn of the loop.
void PartidasPrivadas::cierra_todo() {
  faceamigpriv3_ = false;
  if (faceamigospriv_) {
    // The panel lives on until the loop's next turn, so its countdown has to be stopped now or it
    // could still run after the panel has left the screen.
    faceamigospriv_->paracuenta();
    faceamigospriv_->object()->remove_from_parent();
    platform::release_later(loop_, std::move(faceamigospriv_));
  }
  cierra_dialogo();
}

// Does nothing without a dialog, so callers need not check. The release is deferred as for the
// panel, because the call may come from inside the dialog.
void PartidasPrivadas::cierra_dialogo() {
  if (!faceamigpriv_) return;
  faceamigpriv_->quita();
  platform::release_later(loop_, std::move(faceamigpriv_));
}

}  // namespace velmora::online

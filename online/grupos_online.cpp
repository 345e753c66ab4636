// The groups screen, the room list of a group and the way between them.

#include "online/online_lobby.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input_utf8.h"
#include "protocol/field_limits.h"

namespace velmora::online {

namespace pr = protocol;

namespace {
// Joins are told apart by this name: onJoinRoom takes every other room for a game room, and
// volverm uses it to see whether a room must be left.
constexpr const char* kLobby = "The Lobby";
constexpr unsigned kNumeroGrupos = 2;
// Part names on the groups screen, by group number minus one: index 0 is group 1. The same order
// is used for the counts in muestrainLobby.
constexpr const char* kSalones[kNumeroGrupos] = {"regla1", "regla3"};

platform::ListSettings ajustes_lista() {
  platform::ListSettings s;
  s.width = 460;
  s.window = 300;
  s.row = 35;
  s.entry = 70;
  s.max_rows = 100;
  s.panel = platform::Color{0x0b, 0x33, 0x20, 0x50};
  return s;
}
}  // namespace

// Without a client the command is dropped silently; nothing is queued for a later connection.
void OnlineLobby::send(const std::string& cmd, pr::Object params) {
  if (auto* c = session_.client()) c->send_extension(cmd, params);
}

bool OnlineLobby::onJoinRoom(const pr::Object& fields) {
  const auto room = pr::get_object(fields, "room");
  const auto name = room ? pr::get_text(*room, "name") : std::nullopt;
  if (!name) return false;
  current_room_ = *name;
  if (*name == kLobby) {
    enter_lobby();
    return true;
  }
  // Read and cleared at the first game room join, so a later join takes the "ready" branch. A
  // lobby join returns above and does not touch the flag here.
  const bool rejoin = after_login_;
  after_login_ = false;
  // Seated and waiting for an opponent, the room list stays with its spinner
  // and its back button (which leaves the room) until the game begins; a
  // rejoined game comes back at once in place of the connection screen.
  if (rejoin) remove_screen();
  else send("ready", {{"okready", "ok"}});
  if (hooks_.game_room_joined) hooks_.game_room_joined(*room);
  return true;
}

void OnlineLobby::leave_screen() { remove_screen(); }

void OnlineLobby::enter_lobby() {
  // The flag swallows one lobby join: no groups screen, no user variables and no request for the
  // counts. The next join does all three.
  if (cargandotablafinal_) {
    cargandotablafinal_ = false;
    return;
  }
  cargapantallatres();
  // The server refuses a longer name or one with control characters, and
  // then keeps neither the name nor the photo.
  const std::string nombre = platform::typed_characters(player_.myname, protocol::kMaxNameCharacters);
  if (auto* c = session_.client()) c->set_user_variables({{"nombre", nombre}, {"photo", player_.myphoto}});
  send("inLobby", {{"listaamigos", pr::TextArray{}}});
}

bool OnlineLobby::onJoinRoomError(const pr::Object&) {
  // joinroom put the waiting sign up; taking it down lets the player choose another room.
  if (pantalla_ == 7) hide_waiting();
  return true;
}

void OnlineLobby::cargapantallatres() {
  if (hooks_.en_mesa && hooks_.en_mesa() && hooks_.paratimer) hooks_.paratimer();
  // The waiting sign shown at the end stays until muestrainLobby has the counts. That method and
  // joingrupo act only while `pantalla_` is 6.
  show_screen("pantalla3m", 6);
  for (unsigned g = 0; g < kNumeroGrupos; ++g) bind_button(part(kSalones[g]), [this, g] { joingrupo(g + 1); });
  bind_button(part("volver_bt"), [this] { volverm3(); });
  set_visible("actualiza_bt", false);
  show_waiting();
}

bool OnlineLobby::muestrainLobby(const pr::Object& params) {
  const auto usuarios = pr::get_int_array(params, "usuarios");
  const auto maxuser = pr::get_int_array(params, "maxuser");
  if (!usuarios || !maxuser || usuarios->size() < kNumeroGrupos || maxuser->size() < kNumeroGrupos) return false;
  // Counts that arrive after the player moved on are well formed, so they are accepted but not
  // drawn.
  if (pantalla_ != 6) return true;
  for (unsigned g = 0; g < kNumeroGrupos; ++g)
    set_text(part(kSalones[g]), "numuser", std::to_string((*usuarios)[g]) + " / " + std::to_string((*maxuser)[g]));
  hide_waiting();
  return true;
}

void OnlineLobby::joingrupo(unsigned grupo) {
  if (pantalla_ != 6 || grupo < 1 || grupo > kNumeroGrupos) return;
  // Set before the screen is built, because cargapantallacuatro puts the number in the title and
  // in both requests.
  grupo_ = grupo;
  set_user_grupo(grupo);
  cargapantallacuatro();
}

void OnlineLobby::cargapantallacuatro() {
  show_screen("pantalla4m", 7);
  show_waiting();
  bind_button(part("volver_bt"), [this] { volverm(); });
  bind_button(part("chat_bt"), [this] { chatpb(); });
  preparachatjugadores();
  for (const char* t : {"titulo", "titulo_sombra"}) set_text(screen_.get(), t, "GRUPO " + std::to_string(grupo_));
  set_text(screen_.get(), "text3", "");
  set_text(screen_.get(), "text1", "");
  chat_.clear();
  if (auto* c = session_.client()) {
    c->request_room_list("Grupo" + std::to_string(grupo_));
    c->send_extension("inGroup", {{"inGroup", std::to_string(grupo_)}});
  }
}

// One index serves throughout: entry i of the list is `salas_[i]`, is filled from "room" + i in
// muestravalores, and is what a tap hands to joinroom. Reordering one of them would join a
// different room from the one shown.
void OnlineLobby::build_rooms(std::size_t rooms) {
  salas_.clear();
  for (std::size_t i = 0; i < rooms; ++i)
    salas_.push_back(std::make_unique<Salon>(library_, "Sala " + std::to_string(i + 1), hooks_.carga_foto));
  list_ = std::make_unique<platform::List>(
      loop_, rooms, [this](std::size_t i) { return salas_[i]->object(); }, ajustes_lista());
  list_->set_on_tap([this](std::size_t i) { joinroom(i); });
  if (auto* slot = part("lista")) slot->add_child(list_->object());
}

bool OnlineLobby::muestravalores(const pr::Object& params) {
  const auto usuarios = pr::get<pr::TextArray>(params, "usuariosgrupo");
  if (!usuarios) return false;
  bool bien = true;
  // One key is `usuariosgrupo`, so at most size - 1 can be rooms: 21 keys look at room0 to room19.
  // A missing number is skipped.
  for (std::size_t i = 0; i + 1 < params.size(); ++i) {
    const auto room = pr::get<pr::ValueArray>(params, "room" + std::to_string(i));
    if (!room) continue;
    const auto* grupo = room->size() > 6 ? std::get_if<std::int64_t>(&(*room)[6].data) : nullptr;
    // A row too short to hold its group marks the message as bad, but the remaining rows are still
    // read. Rows of another group are passed over without an error. `actualiza` stands before `&&
    // bien` so that it runs even after an earlier failure.
    if (!grupo) bien = false;
    else if (*grupo == grupo_ && i < salas_.size()) bien = salas_[i]->actualiza(*room) && bien;
  }
  if (pantalla_ != 7) return bien;
  std::string lineas;
  for (const auto& u : *usuarios) lineas += "> " + u + "\n";
  set_text(screen_.get(), "text1", lineas);
  hide_waiting();
  return bien;
}

void OnlineLobby::joinroom(std::size_t index) {
  auto* c = session_.client();
  // volverm sets `grupo_` to 0 while the room list may still be up, and the unsigned `grupo_ - 1`
  // below would wrap around.
  if (!c || pantalla_ != 7 || grupo_ == 0) return;
  show_waiting();
  // Room numbers run on by hundreds per group: index 0 of group 1 is "Salón 1", index 4 of group 2
  // is 5 + 100 = "Salón 105".
  c->join_room("Salón " + std::to_string(index + 1 + 100 * (grupo_ - 1)));
}

void OnlineLobby::volverm() {
  // Read before set_user_grupo(0), so that "outGroup" names the group being left.
  const unsigned viejo = sent_grupo_;
  grupo_ = 0;
  set_user_grupo(0);
  // Seated in a game room, the player has to join the lobby again, and enter_lobby builds the
  // groups screen when that join arrives. Already in the lobby no join follows, so the screen and
  // the counts are asked for below.
  if (current_room_ != kLobby) {
    if (auto* c = session_.client()) c->join_room(kLobby);
    if (hooks_.game_room_left) hooks_.game_room_left();
    send("outGroup", {{"outGroup", std::to_string(viejo)}});
    return;
  }
  // Out of the group before the counts are asked for, or they count this player in it.
  send("outGroup", {{"outGroup", std::to_string(viejo)}});
  cargapantallatres();
  send("inLobby", {{"listaamigos", pr::TextArray{}}});
}

void OnlineLobby::volverm3() {
  if (auto* c = session_.client()) c->disconnect();
}

}  // namespace velmora::online

// The connection screen, the connection and the login; what a lost
// connection does on each screen.

#include "online/online_lobby.h"
#include "platform/display/clip.h"

namespace velmora::online {

namespace pr = protocol;

namespace {
constexpr const char* kLobby = "The Lobby";
}

void OnlineLobby::cargapantalla2(const OnlinePlayer& jugador) {
  if (jugador.myid.empty()) return;
  player_ = jugador;
  show_screen("pantalla2m", 5);
  amigomc_ = std::make_shared<table::Avatar>(library_);
  amigomc_->rellena(player_.myname, player_.myphoto);
  pide_foto(hooks_.carga_foto, amigomc_);
  if (auto* slot = part("amigomc")) slot->add_child(amigomc_->object());
  set_visible("login_bt", false);
  set_visible("conectar_bt", false);
  show_connection(false);
  bind_button(part("salir_bt"), [this] { salirm(); });
  show_waiting();
  session_.connect();
}

void OnlineLobby::reconecta() {
  set_visible("conectar_bt", false);
  set_text(screen_.get(), "estado", "CONECTANDO…");
  show_waiting();
  session_.connect();
}

void OnlineLobby::loguea() {
  if (!session_.client() || pantalla_ != 5) return;
  reloguea();
  show_waiting();
}

void OnlineLobby::reloguea() {
  auto* c = session_.client();
  if (!c || player_.myid.empty()) return;
  after_login_ = false;
  c->login(OnlineSession::kZone, player_.myid, player_.token_id ? player_.token_id() : "");
}

void OnlineLobby::salirm() {
  if (auto* c = session_.client()) c->disconnect();
  remove_screen();
  if (hooks_.vuelvemenu) hooks_.vuelvemenu();
}

void OnlineLobby::show_connection(bool conectado) {
  if (auto* conector = screen_ ? screen_->find_as<platform::Clip>("conector") : nullptr)
    conector->show_frame(conectado ? 2 : 1);
  set_text(screen_.get(), "estado", conectado ? "CONECTADO" : "SIN CONEXIÓN");
}

bool OnlineLobby::onConnection(const pr::Object& fields) {
  const auto success = pr::get_bool(fields, "success");
  if (!success) return false;
  if (pantalla_ != 5) return true;
  hide_waiting();
  show_connection(*success);
  if (*success) {
    if (hooks_.paratimer) hooks_.paratimer();
    set_visible("conectar_bt", false);
    set_visible("login_bt", true);
    bind_button(part("login_bt"), [this] { loguea(); });
  } else {
    set_visible("login_bt", false);
    set_visible("conectar_bt", true);
    bind_button(part("conectar_bt"), [this] { reconecta(); });
  }
  return true;
}

// A rejoin puts this user back in its game room right behind the login,
// before any later request is answered: the room list asked for here tells
// that nothing of the kind came, and only then is the lobby joined.
bool OnlineLobby::onLogin(const pr::Object&) {
  auto* c = session_.client();
  if (!c) return true;
  after_login_ = true;
  c->request_room_list("Grupo1");
  return true;
}

bool OnlineLobby::onRoomList(const pr::Object& fields) {
  const auto rooms = pr::get<pr::ObjectArray>(fields, "rooms");
  if (!rooms) return false;
  if (after_login_) {
    after_login_ = false;
    set_user_grupo(0);
    if (auto* c = session_.client()) c->join_room(kLobby);
    return true;
  }
  if (pantalla_ == 7 && pr::get_text(fields, "group") == "Grupo" + std::to_string(grupo_)) build_rooms(rooms->size());
  return true;
}

bool OnlineLobby::onLoginError(const pr::Object&) {
  hide_waiting();
  return true;
}

bool OnlineLobby::onConnectionLost(const pr::Object& fields) {
  const auto reason = pr::get_text(fields, "reason").value_or("");
  if (hooks_.paratimer) hooks_.paratimer();
  after_login_ = false;
  // No lobby join of this connection is on its way any more.
  cargandotablafinal_ = false;
  current_room_.clear();
  if (pantalla_ == 5) {
    hide_waiting();
    show_connection(false);
    set_visible("login_bt", false);
    set_visible("conectar_bt", true);
    bind_button(part("conectar_bt"), [this] { reconecta(); });
  } else if (pantalla_ == 6 || pantalla_ == 7) {
    cargapantalla2(player_);
  }
  return true;
}

bool OnlineLobby::reanuda(const pr::Object&) {
  // The online game redraws its table; the lobby only stays out of the way.
  after_login_ = false;
  return true;
}

}  // namespace velmora::online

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
  jugador_ = jugador;
  pon_pantalla("pantalla2m", 5);
  amigomc_ = std::make_shared<table::Avatar>(library_);
  amigomc_->rellena(jugador_.myname, jugador_.myphoto);
  pide_foto(ganchos_.carga_foto, amigomc_);
  if (auto* slot = parte("amigomc")) slot->add_child(amigomc_->object());
  muestra("login_bt", false);
  muestra("conectar_bt", false);
  muestra_conexion(false);
  boton(parte("salir_bt"), [this] { salirm(); });
  espera();
  session_.connect();
}

void OnlineLobby::reconecta() {
  muestra("conectar_bt", false);
  pon_texto(screen_.get(), "estado", "CONECTANDO…");
  espera();
  session_.connect();
}

void OnlineLobby::loguea() {
  if (!session_.client() || pantalla_ != 5) return;
  reloguea();
  espera();
}

void OnlineLobby::reloguea() {
  auto* c = session_.client();
  if (!c || jugador_.myid.empty()) return;
  tras_login_ = false;
  c->login(OnlineSession::kZone, jugador_.myid, jugador_.token_id ? jugador_.token_id() : "");
}

void OnlineLobby::salirm() {
  if (auto* c = session_.client()) c->disconnect();
  quita_pantalla();
  if (ganchos_.vuelvemenu) ganchos_.vuelvemenu();
}

void OnlineLobby::muestra_conexion(bool conectado) {
  if (auto* conector = screen_ ? screen_->find_as<platform::Clip>("conector") : nullptr)
    conector->show_frame(conectado ? 2 : 1);
  pon_texto(screen_.get(), "estado", conectado ? "CONECTADO" : "SIN CONEXIÓN");
}

bool OnlineLobby::onConnection(const pr::Object& fields) {
  const auto success = pr::get_bool(fields, "success");
  if (!success) return false;
  if (pantalla_ != 5) return true;
  quita_espera();
  muestra_conexion(*success);
  if (*success) {
    if (ganchos_.paratimer) ganchos_.paratimer();
    muestra("conectar_bt", false);
    muestra("login_bt", true);
    boton(parte("login_bt"), [this] { loguea(); });
  } else {
    muestra("login_bt", false);
    muestra("conectar_bt", true);
    boton(parte("conectar_bt"), [this] { reconecta(); });
  }
  return true;
}

// A rejoin puts this user back in its game room right behind the login,
// before any later request is answered: the room list asked for here tells
// that nothing of the kind came, and only then is the lobby joined.
bool OnlineLobby::onLogin(const pr::Object&) {
  auto* c = session_.client();
  if (!c) return true;
  tras_login_ = true;
  c->request_room_list("Grupo1");
  return true;
}

bool OnlineLobby::onRoomList(const pr::Object& fields) {
  const auto rooms = pr::get<pr::ObjectArray>(fields, "rooms");
  if (!rooms) return false;
  if (tras_login_) {
    tras_login_ = false;
    set_user_grupo(0);
    if (auto* c = session_.client()) c->join_room(kLobby);
    return true;
  }
  if (pantalla_ == 7 && pr::get_text(fields, "group") == "Grupo" + std::to_string(grupo_)) construye_salas(rooms->size());
  return true;
}

bool OnlineLobby::onLoginError(const pr::Object&) {
  quita_espera();
  return true;
}

bool OnlineLobby::onConnectionLost(const pr::Object& fields) {
  const auto reason = pr::get_text(fields, "reason").value_or("");
  if (ganchos_.paratimer) ganchos_.paratimer();
  tras_login_ = false;
  // No lobby join of this connection is on its way any more.
  cargandotablafinal_ = false;
  sala_actual_.clear();
  if (pantalla_ == 5) {
    quita_espera();
    muestra_conexion(false);
    muestra("login_bt", false);
    muestra("conectar_bt", true);
    boton(parte("conectar_bt"), [this] { reconecta(); });
  } else if (pantalla_ == 6 || pantalla_ == 7) {
    cargapantalla2(jugador_);
  }
  return true;
}

bool OnlineLobby::reanuda(const pr::Object&) {
  // The online game redraws its table; the lobby only stays out of the way.
  tras_login_ = false;
  return true;
}

}  // namespace velmora::online

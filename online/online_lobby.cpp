// The lobby's screens and the handlers it registers with the dispatcher.

#include "online/online_lobby.h"

#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "table/table_screen.h"
#include "platform/widgets/button_tap.h"

namespace velmora::online {

namespace pr = protocol;

namespace {
constexpr double kEsperaX = 228, kEsperaY = 600;
}  // namespace

OnlineLobby::OnlineLobby(platform::EventLoop& loop, const platform::Library& library,
                         platform::DisplayObject& raiz, OnlineSession& session, LobbyHooks ganchos)
    : loop_(loop), library_(library), raiz_(raiz), session_(session), ganchos_(std::move(ganchos)) {
  esperando_ = library_.create("espera");
  if (!esperando_) esperando_ = std::make_shared<platform::DisplayObject>();
  esperando_->set_mouse_enabled(false);
  registra();
}

OnlineLobby::~OnlineLobby() {
  quita_pantalla();
  if (chat_mc1_) chat_mc1_->remove_from_parent();
}

void OnlineLobby::registra() {
  registros_.event(pr::event::kConnection, this, &OnlineLobby::onConnection);
  registros_.event(pr::event::kLogin, this, &OnlineLobby::onLogin);
  registros_.event(pr::event::kLoginError, this, &OnlineLobby::onLoginError);
  registros_.event(pr::event::kConnectionLost, this, &OnlineLobby::onConnectionLost);
  registros_.event(pr::event::kRoomJoin, this, &OnlineLobby::onJoinRoom);
  registros_.event(pr::event::kRoomJoinError, this, &OnlineLobby::onJoinRoomError);
  registros_.event(pr::event::kRoomList, this, &OnlineLobby::onRoomList);
  registros_.command("reanuda", this, &OnlineLobby::reanuda);
  registros_.command("inLobby", this, &OnlineLobby::muestrainLobby);
  for (const char* cmd : {"inGroup", "datos", "outGroup"}) registros_.command(cmd, this, &OnlineLobby::muestravalores);
  registros_.command("chatinGroup", this, &OnlineLobby::muestrachatinGroup);
}

void OnlineLobby::pon_pantalla(const char* nombre, unsigned codigo) {
  quita_pantalla();
  screen_ = library_.create(nombre);
  if (!screen_) screen_ = std::make_shared<platform::DisplayObject>();
  screen_->set_name(nombre);
  raiz_.add_child(screen_);
  pantalla_ = codigo;
  if (ganchos_.pantalla) ganchos_.pantalla(codigo);
}

void OnlineLobby::quita_pantalla() {
  quita_espera();
  if (chat_mc1_) chat_mc1_->remove_from_parent();
  if (screen_) screen_->remove_from_parent();
  screen_.reset();
  list_.reset();
  salas_.clear();
  amigomc_.reset();
  if (pantalla_ != 0 && ganchos_.pantalla) ganchos_.pantalla(0);
  pantalla_ = 0;
}

void OnlineLobby::espera() {
  if (!screen_) return;
  esperando_->set_x(kEsperaX);
  esperando_->set_y(kEsperaY);
  screen_->add_child(esperando_);
  if (auto* clip = dynamic_cast<platform::Clip*>(esperando_.get())) clip->play_from(1);
  esperabool_ = true;
}

void OnlineLobby::quita_espera() {
  if (!esperabool_) return;
  if (auto* clip = dynamic_cast<platform::Clip*>(esperando_.get())) clip->stop();
  esperando_->remove_from_parent();
  esperabool_ = false;
}

platform::DisplayObject* OnlineLobby::parte(std::string_view nombre) const {
  return screen_ ? screen_->find(nombre) : nullptr;
}

void OnlineLobby::boton(platform::DisplayObject* control, std::function<void()> accion) {
  if (control) platform::set_button_tap(*control, std::move(accion));
}

void OnlineLobby::muestra(std::string_view nombre, bool visible) {
  if (auto* p = parte(nombre)) p->set_visible(visible);
}

void OnlineLobby::pon_texto(platform::DisplayObject* donde, std::string_view nombre, const std::string& texto) {
  if (!donde) return;
  if (auto* t = donde->find_as<platform::TextField>(nombre)) t->set_text(texto);
}

void OnlineLobby::set_user_grupo(unsigned grupo) {
  grupo_usuario_ = grupo;
  if (auto* c = session_.client()) c->set_user_variables({{"grupo", static_cast<int>(grupo)}});
}

}  // namespace velmora::online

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
                         platform::DisplayObject& root, OnlineSession& session, LobbyHooks hooks)
    : loop_(loop), library_(library), root_(root), session_(session), hooks_(std::move(hooks)) {
  // A library without "espera" yields an empty object instead, so esperando_ is never null and the
  // code below uses it unchecked.
  esperando_ = library_.create("espera");
  if (!esperando_) esperando_ = std::make_shared<platform::DisplayObject>();
  // The waiting clip lies over the screen and must not take the taps meant for the controls
  // beneath it.
  esperando_->set_mouse_enabled(false);
  subscribe();
}

// With a screen on show, remove_screen() calls hooks_.pantalla(0), so whatever that hook reaches
// must still be alive here.
OnlineLobby::~OnlineLobby() {
  remove_screen();
  if (chat_mc1_) chat_mc1_->remove_from_parent();
}

void OnlineLobby::subscribe() {
  subscriptions_.event(pr::event::kConnection, this, &OnlineLobby::onConnection);
  subscriptions_.event(pr::event::kLogin, this, &OnlineLobby::onLogin);
  subscriptions_.event(pr::event::kLoginError, this, &OnlineLobby::onLoginError);
  subscriptions_.event(pr::event::kConnectionLost, this, &OnlineLobby::onConnectionLost);
  subscriptions_.event(pr::event::kRoomJoin, this, &OnlineLobby::onJoinRoom);
  subscriptions_.event(pr::event::kRoomJoinError, this, &OnlineLobby::onJoinRoomError);
  subscriptions_.event(pr::event::kRoomList, this, &OnlineLobby::onRoomList);
  subscriptions_.command("reanuda", this, &OnlineLobby::reanuda);
  subscriptions_.command("inLobby", this, &OnlineLobby::muestrainLobby);
  for (const char* cmd : {"inGroup", "datos", "outGroup"})
    subscriptions_.command(cmd, this, &OnlineLobby::muestravalores);
  subscriptions_.command("chatinGroup", this, &OnlineLobby::muestrachatinGroup);
}

// The old screen goes first, and its removal reports 0: a change from screen 5 to 6 reaches
// hooks_.pantalla as 0, then 6. The new code is reported last, once the screen is in the tree and
// pantalla_ is set.
void OnlineLobby::show_screen(const char* name, unsigned code) {
  remove_screen();
  screen_ = library_.create(name);
  if (!screen_) screen_ = std::make_shared<platform::DisplayObject>();
  screen_->set_name(name);
  root_.add_child(screen_);
  pantalla_ = code;
  if (hooks_.pantalla) hooks_.pantalla(code);
}

// Drops the screen with all that was built for it. The waiting clip and the chat panel are
// detached first because they outlive the screen and can be used again on the next one.
void OnlineLobby::remove_screen() {
  hide_waiting();
  if (chat_mc1_) chat_mc1_->remove_from_parent();
  if (screen_) screen_->remove_from_parent();
  screen_.reset();
  list_.reset();
  salas_.clear();
  amigomc_.reset();
  // Only a screen that was on show is reported as gone, so a repeated call stays silent.
  if (pantalla_ != 0 && hooks_.pantalla) hooks_.pantalla(0);
  pantalla_ = 0;
}

void OnlineLobby::show_waiting() {
  if (!screen_) return;
  esperando_->set_x(kEsperaX);
  esperando_->set_y(kEsperaY);
  screen_->add_child(esperando_);
  if (auto* clip = dynamic_cast<platform::Clip*>(esperando_.get())) clip->play_from(1);
  esperabool_ = true;
}

// The flag makes this harmless when nothing is waiting, as in each remove_screen().
void OnlineLobby::hide_waiting() {
  if (!esperabool_) return;
  if (auto* clip = dynamic_cast<platform::Clip*>(esperando_.get())) clip->stop();
  esperando_->remove_from_parent();
  esperabool_ = false;
}

platform::DisplayObject* OnlineLobby::part(std::string_view name) const {
  return screen_ ? screen_->find(name) : nullptr;
}

// A null control is accepted, so the result of part() can be passed straight in.
void OnlineLobby::bind_button(platform::DisplayObject* control, std::function<void()> action) {
  if (control) platform::set_button_tap(*control, std::move(action));
}

void OnlineLobby::set_visible(std::string_view name, bool visible) {
  if (auto* p = part(name)) p->set_visible(visible);
}

void OnlineLobby::set_text(platform::DisplayObject* where, std::string_view name, const std::string& text) {
  if (!where) return;
  if (auto* t = where->find_as<platform::TextField>(name)) t->set_text(text);
}

// sent_grupo_ takes the value even when there is no client to send it to.
void OnlineLobby::set_user_grupo(unsigned grupo) {
  sent_grupo_ = grupo;
  if (auto* c = session_.client()) c->set_user_variables({{"grupo", static_cast<int>(grupo)}});
}

}  // namespace velmora::online

// The chat of a group on its room list: the input panel and the log.

#include "online/online_lobby.h"
#include <algorithm>

#include "online/widgets/linea_chat.h"
#include "online/widgets/mensaje_chat.h"
#include "platform/display/text_field.h"

namespace velmora::online {

namespace pr = protocol;

namespace {
constexpr std::size_t kLineasVisibles = 4;
constexpr double kVentanaJugadores = 150;  // the players list's window, units high
}  // namespace

// The players list moves up and down inside its window, never sideways.
void OnlineLobby::preparachatjugadores() {
  auto* ventana = part("ventanajugadores");
  auto* lista = part("chatjugadores");
  if (!ventana || !lista) return;
  // The list slides by its y under this fixed mask, so onMovechat has to limit y to the same
  // height.
  ventana->set_mask(platform::Rect{0, 0, 130, kVentanaJugadores});
  lista->set_on_press([this](const platform::PointerEvent& e) { onDownchat(e); });
  lista->set_on_pointer_move([this](const platform::PointerEvent& e) { onMovechat(e); });
  lista->set_on_release([this](const platform::PointerEvent&) { onUpchat(); });
  // Leaving the list ends the drag as a release does, so dragging_ does not stay set when the
  // pointer is let go elsewhere.
  lista->set_on_roll_out([this](const platform::PointerEvent&) { onUpchat(); });
}

void OnlineLobby::onDownchat(const platform::PointerEvent& e) {
  if (auto* lista = part("chatjugadores")) {
    // Keeps the gap between pointer and list so the list does not jump when grabbed: pressed at
    // 300 with the list at -20 the offset is 320, and a move to 280 puts the list at -40.
    drag_offset_ = e.stage_point.y - lista->y();
    dragging_ = true;
  }
}

void OnlineLobby::onMovechat(const platform::PointerEvent& e) {
  auto* lista = part("chatjugadores");
  const auto* t = lista ? lista->find_as<platform::TextField>("text1") : nullptr;
  if (!dragging_ || !t) return;
  const double alto = t->num_lines() * t->line_height();
  // The highest the list may go, with its last line at the window's foot: 200 units of text give
  // -50. Text shorter than the window gives 0, which pins the list and keeps the lower bound of
  // the clamp from passing the upper one.
  const double arriba = std::min(0.0, kVentanaJugadores - alto);
  lista->set_x(0);
  lista->set_y(std::clamp(e.stage_point.y - drag_offset_, arriba, 0.0));
}

void OnlineLobby::onUpchat() { dragging_ = false; }

void OnlineLobby::chatpb() {
  if (pantalla_ != 7) return;
  // The panel is made once and kept in chat_mc1_ after closing, so its buttons and input line are
  // bound only this first time; later openings just clear the text and put it back on the screen.
  if (!chat_mc1_) {
    chat_mc1_ = library_.create("chatmcl1");
    if (!chat_mc1_) return;
    chat_mc1_->set_name("chat_mc1");
    bind_button(chat_mc1_->find("cerrar_bt"), [this] { cerrarchatpb1(); });
    bind_button(chat_mc1_->find("enviar_bt"), [this] { enviarchatpb1(); });
    preparalineachat(*chat_mc1_, [this] { enviarchatpb1(); }, [this] { cerrarchatpb1(); });
  }
  auto* linea = lineachat(*chat_mc1_);
  if (linea) linea->set_text("");
  screen_->add_child(chat_mc1_);
  if (linea) linea->focus();
}

void OnlineLobby::enviarchatpb1() {
  auto* linea = chat_mc1_ ? lineachat(*chat_mc1_) : nullptr;
  if (!linea) return;
  // Nothing to send: the panel stays, ready for typing again.
  if (!mensaje_enviable(linea->text())) return linea->focus();
  // Copied before the panel closes, so the message no longer depends on the input line. Nothing is
  // added to the log here; that is left to muestrachatinGroup.
  const std::string mensaje = linea->text();
  cerrarchatpb1();
  send("chatinGroup", {{"chatinGroup", mensaje}});
}

void OnlineLobby::cerrarchatpb1() {
  if (!chat_mc1_) return;
  if (auto* linea = lineachat(*chat_mc1_)) linea->blur();
  chat_mc1_->remove_from_parent();
}

// False means only that a field is missing. A well-formed message that comes on another screen
// counts as handled and is dropped without entering the log.
bool OnlineLobby::muestrachatinGroup(const pr::Object& params) {
  const auto msj = pr::get_text(params, "msj");
  const auto player = pr::get_text(params, "player");
  if (!msj || !player) return false;
  if (pantalla_ != 7) return true;
  chat_.push_back("> " + *player + " dice: " + mensaje_mostrable(*msj));
  // One line further down for each message once the log is full.
  const std::size_t desde = chat_.size() > kLineasVisibles ? chat_.size() - kLineasVisibles : 0;
  std::string log;
  for (std::size_t i = desde; i < chat_.size(); ++i) log += chat_[i] + "\n";
  set_text(screen_.get(), "text3", log);
  return true;
}

}  // namespace velmora::online

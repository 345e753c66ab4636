// The table's own buttons and keys: the in-game chat, the exit confirmation
// and the options sheet over the running game.
#include <algorithm>

#include "online/game/partida_online.h"
#include "online/widgets/linea_chat.h"
#include "online/widgets/mensaje_chat.h"
#include "platform/widgets/button_tap.h"

namespace velmora::online {

namespace {
constexpr double kChatX = 80, kChatY = 230;

void set_text(platform::DisplayObject& o, const char* name, const std::string& text) {
  if (auto* t = o.find_as<platform::TextField>(name)) t->set_text(text);
}

// A long message makes its panel taller, so the text stays on it; the art
// leaves room for two lines and the bubble's foot below them.
void alarga(platform::DisplayObject& panel) {
  auto* fondo = panel.find("fondo");
  const auto* txt = panel.find_as<platform::TextField>("txt");
  if (!fondo || !txt || fondo->height() <= 0) return;
  const double pie = fondo->height() - txt->y() - 2 * txt->line_height();
  const double alto = txt->y() + txt->num_lines() * txt->line_height() + pie;
  fondo->set_scale_y(std::max(1.0, alto / fondo->height()));
}
}  // namespace

void PartidaOnline::chatpr() {
  if (!screen_ || chatpr1bool_) return;
  if (!chat_mc_) chat_mc_ = library_.create("chatmcl");
  if (!chat_mc_) chat_mc_ = std::make_shared<platform::DisplayObject>();
  auto* linea = preparalineachat(*chat_mc_, [this] { enviarchatpr(); }, [this] { cerrarchatpr(); });
  if (linea) linea->set_text("");
  chat_mc_->set_position(kChatX, kChatY - 120);
  screen_->root().add_child(chat_mc_);
  chatpr1bool_ = true;
  if (auto* b = chat_mc_->find("cerrar_bt")) platform::set_button_tap(*b, [this] { cerrarchatpr(); });
  if (auto* b = chat_mc_->find("enviar_bt")) platform::set_button_tap(*b, [this] { enviarchatpr(); });
  if (linea) linea->focus();
}

void PartidaOnline::cerrarchatpr() {
  if (!chatpr1bool_) return;
  for (const char* b : {"cerrar_bt", "enviar_bt"})
    if (auto* o = chat_mc_->find(b)) platform::set_button_tap(*o, nullptr);
  if (auto* linea = lineachat(*chat_mc_)) linea->blur();
  chat_mc_->remove_from_parent();
  chatpr1bool_ = false;
}

void PartidaOnline::enviarchatpr() {
  auto* linea = chatpr1bool_ ? lineachat(*chat_mc_) : nullptr;
  if (!linea) return;
  // Nothing to send: the panel stays, ready for typing again.
  if (!mensaje_enviable(linea->text())) return linea->focus();
  const std::string text = linea->text();
  cerrarchatpr();
  std::optional<std::int64_t> room;
  if (sala_) room = sala_->id;
  client_->send_public_message(text, room);
}

// The server returns every message to its sender too: the own ones are
// known by the sender's user id, never by a name two players may share.
void PartidaOnline::muestrachatpr(const protocol::Object& sender, const std::string& text) {
  if (!screen_ || !sala_) return;
  if (protocol::get_int(sender, "id") == sala_->own_user_id) return;
  const protocol::Object vars = protocol::get_object(sender, "vars").value_or(protocol::Object{});
  auto panel = library_.create("chatmcpr");
  if (!panel) panel = std::make_shared<platform::DisplayObject>();
  set_text(*panel, "player", protocol::get_text(vars, "nombre").value_or("") + " DICE:");
  set_text(*panel, "txt", mensaje_mostrable(text));
  panel->set_position(kChatX, kChatY);
  if (auto* b = panel->find("cerrar_bt")) platform::set_button_tap(*b, [this] { cerrarchatpr_mc(); });
  chatprmt_.push_back(panel);
  for (auto& p : chatprmt_) screen_->root().add_child(p);
  alarga(*panel);
}

void PartidaOnline::cerrarchatpr_mc() {
  if (chatprmt_.empty()) return;
  auto last = chatprmt_.back();
  chatprmt_.pop_back();
  // Its own button is running this: take it off after the tap.
  stage_.loop().post([last] { last->remove_from_parent(); });
}

// Open panels stay over the cards being dealt.
void PartidaOnline::raise_chat() {
  if (chatpr1bool_) chat_mc_->bring_to_front();
  for (auto& p : chatprmt_) p->bring_to_front();
}

bool PartidaOnline::key(const platform::KeyEvent& e) {
  if (!screen_ || cargandotablafinal_ || chat_mc()) return false;
  return turn_->key(e);
}

bool PartidaOnline::request_exit() {
  if (!screen_ || cargandotablafinal_) return false;
  salirm1();
  return true;
}

void PartidaOnline::salirm1() {
  if (screen_) sheets_->salir([this] { salirmsi(); });
}

// A deliberate leave: back to the lobby, so the opponent hears "abandona";
// without a connection, to the main menu.
void PartidaOnline::salirmsi() {
  if (!screen_) return;
  partidamultifinalizada_ = true;
  if (hooks_.sondeosalida) hooks_.sondeosalida();
  paratimer();
  paracuentas();
  if (client_->connected()) {
    screen_->muestraganador("SALIENDO...");
    sal_al_lobby();
    return;
  }
  stage_.loop().post([this] {
    quitatablam();
    if (hooks_.menu) hooks_.menu();
  });
}

void PartidaOnline::conexionperdida() {
  paratimer();
  paracuentas();
}

void PartidaOnline::lobby_unido() {
  if (cargandotablafinal_) return;
  paratimer();
  paracuentas();
  quitatablam();
}

void PartidaOnline::opcm() {
  if (!screen_ || sheets_->opciones()) return;
  // Online the game is always of two, and no strength is chosen.
  settings_.ajustes.numjugadores = 2;
  settings_.ajustes.dificultad = escoba::modo::multi;
  table::OptionsSheet& options = *sheets_->opc(hooks_.musica_cambiada);
  auto& sheet = options.object();
  options.set_online();
  if (hooks_.sondeo) hooks_.sondeo();
  // The won-games panel stays hidden; the app writes the online count in it.
  if (auto* won = sheet.find("puntuacion"))
    if (auto* puntos = won->find("puntos")) puntos->set_visible(false);
  if (hooks_.opciones_abiertas) hooks_.opciones_abiertas(sheet);
}

}  // namespace velmora::online

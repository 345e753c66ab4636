// What the server says about a stall, connection trouble, a player who left
// or was put out: the countdowns, the substitute move and the notices.
#include "ai/sustituto.h"
#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "table/seat_box.h"

namespace velmora::online {

namespace {
constexpr double kPropiaX = 445, kPropiaY = 470, kPropiaEscala = 0.8;  // right of the hand, clear of the buttons
constexpr double kRivalDX = 0, kRivalDY = 60, kRivalEscala = 0.4;  // under the seat box
}  // namespace

// Makes a ten-second countdown on the table's root. It uses screen_ unchecked, so its callers test
// that first.
std::unique_ptr<CuentaAtras> PartidaOnline::cuenta(CuentaAtras::Kind kind, double x, double y, double scale) {
  auto c = std::make_unique<CuentaAtras>(library_, screen_->root(), stage_.loop(), kind, 10, settings_.musica,
                                         CountdownSounds{hooks_.play_sound, hooks_.stop_sound});
  c->object().set_position(x, y);
  c->object().set_scale(scale);
  return c;
}

void PartidaOnline::avisajuegapc() {
  if (!screen_) return;
  aviso_mc_ = cuenta(CuentaAtras::Kind::own, kPropiaX, kPropiaY, kPropiaEscala);
}

void PartidaOnline::avisajuegapc2() {
  if (!screen_) return;
  const table::SeatBoxPlace at = table::seat_box_place(3);
  // Placed relative to the seat box of seat 3, 60 units below its origin, so it follows the box if
  // the table layout changes.
  aviso_mc2_ = cuenta(CuentaAtras::Kind::opponent, at.x + kRivalDX, at.y + kRivalDY, kRivalEscala);
}

void PartidaOnline::juegapcm() {
  // Acts only on this player's own turn and only if no card has gone out for it. turno_ counts
  // from 1, hence the index one lower.
  if (!screen_ || cartaenviada_[turno_ - 1] || !es_propio(turno_)) return;
  screen_->renunciar_bt().set_visible(false);
  turn_->limpia();
  paracuentas();
  eligeposibilidadm();
}

// The substitute puts a random hand card down, never capturing.
void PartidaOnline::eligeposibilidadm() {
  const auto& hand = view_->hand(1);
  if (hand.empty() || cartaenviada_[turno_ - 1]) return;
  escoba::mano_cartas mano;
  // mano is filled in the order of hand, so the index chosen from it also picks the matching card
  // view.
  for (table::CardView* c : hand) mano.push_back(escoba::cartas(c->valortotal()));
  table::CardView* card = hand[escoba::eligeposibilidadm(mano, rnd_)];
  screen_->jugar_bt().set_visible(false);
  view_->draw_border(*card, table::BorderUse::touched);
  // Set along with the send, so another call for this turn stops at the check above instead of
  // sending a second card.
  cartaenviada_[turno_ - 1] = true;
  envia("echacarta", "envcartasselecc", {card->valortotal()});
}

void PartidaOnline::avisaqueloechamos() {
  if (screen_) set_info("TU OPONENTE TIENE PROBLEMAS", "DE CONEXION");
}

void PartidaOnline::avisaqueloechamosotro() {
  if (screen_) set_info(textoinf2(), "TIENES PROBLEMAS DE CONEXION");
}

// Unlike muestraabandona, this does not look at partidamultifinalizada_ first, so it puts up its
// notice even when the game is already marked as over.
void PartidaOnline::loechamos() {
  if (!screen_) return;
  partidamultifinalizada_ = true;
  paracuentas();
  muestranotice("abandona", [this] { salirmsi(); });
  set_info("", "");
  paratimer();
}

void PartidaOnline::muestraabandona() {
  // Once the game is marked as over, a notice put up by loechamos or teechamos stays and is not
  // replaced by this one.
  if (!screen_ || partidamultifinalizada_) return;
  partidamultifinalizada_ = true;
  muestranotice("abandona", [this] { salirmsi(); });
  set_info("", "");
  paratimer();
  paracuentas();
}

void PartidaOnline::teechamos() {
  if (!screen_) return;
  paratimer();
  paracuentas();
  // Marked as over before the disconnect below, so a call to muestraabandona that follows leaves
  // the "expulsado" notice and its way back to the menu in place.
  partidamultifinalizada_ = true;
  muestranotice("expulsado", [this] {
    quitatablam();
    if (hooks_.menu) hooks_.menu();
  });
  if (client_->connected()) client_->disconnect();
}

// A notice at 70% over everything; a tap takes it away and goes on.
void PartidaOnline::muestranotice(const char* name, std::function<void()> tapped) {
  // There is one notice at a time: a new one takes the old one off, and the old one's action is
  // not run.
  if (notice_) notice_->remove_from_parent();
  notice_ = library_.create(name);
  if (!notice_) notice_ = std::make_shared<platform::DisplayObject>();
  notice_->set_name(name);
  notice_->set_scale(0.7);
  // Half of a 360-unit width at the 70% scale is 126, which puts the left edge at 124 and the
  // middle at 250.
  notice_->set_position(250 - 180 * 0.7, 300);
  notice_->set_mouse_children(false);
  notice_->set_on_tap([this, tapped = std::move(tapped)](const platform::PointerEvent&) {
    // Put off to the loop because resetting notice_ may destroy the object whose tap handler is
    // still running. The notice is gone before tapped runs, so that action is free to leave the
    // table or show another notice.
    stage_.loop().post([this, tapped] {
      if (notice_) notice_->remove_from_parent();
      notice_.reset();
      tapped();
    });
  });
  screen_->root().add_child(notice_);
}

}  // namespace velmora::online

// Turns: the start of each turn, the own player's touches, play and claim,
// and the relayed moves and claims as both devices show them.
#include <utility>

#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "rules/mensajes.h"

namespace velmora::online {

// Opens the first turn after a deal. The seat comes from the room variable when it is set;
// otherwise turno_ keeps its value.
void PartidaOnline::comienzabaza1m() {
  if (sala_ && sala_->turno) turno_ = *sala_->turno;
  screen_->cuadroap(vista(turno_) + 1).idle();
  // Cleared before the held move is shown below; were it still set, muestraechacarta() would only
  // store that move again.
  abriendo_ = false;
  if (const auto opened = partida_.abre_turno(turno_); !opened) return malformed("repartido", opened.reason);
  comienzabazam();
  if (auto pendiente = std::exchange(jugada_pendiente_, std::nullopt)) muestraechacarta(*pendiente);
}

void PartidaOnline::comienzabazam() {
  muestraescobas();
  screen_->cuadroap(vista(turno_) + 1).start_turn();
  const bool own = es_propio(turno_);
  if (own) sounds_.tuturno();
  // Touch play starts only on the own turn and with cards in hand; hand 1 is the own hand in the
  // view.
  if (own && !view_->hand(1).empty()) turn_->juegaj1();
}

void PartidaOnline::tirarcm() {
  const table::HumanSelection& sel = turn_->seleccion();
  // cartaenviada_ is kept by seat, at seat - 1, and blocks a second send until the server's answer
  // has been handled.
  if (!view_ || !view_->touchable() || !sel.hand_card() || cartaenviada_[turno_ - 1]) return;
  // Only a sum other than 15 is turned down on the device. Nothing has been sent or locked by
  // then, so the player can change the selection and try again.
  if (partida_.compruebaseleccion(*sel.hand_card(), sel.table_cards()) == escoba::error_jugada::no_suman_15) {
    view_->announce("textocreciente", escoba::kNoSuman15, 480, false);
    sounds_.soundno();
    return;
  }
  paracuentas();
  turn_->touchables(false);
  turn_->quita_botones();
  for (int n : sel.table_cards()) view_->mark(n);
  // The card does not move yet: the rules and the table change when the server relays the move to
  // muestraechacarta().
  cartaenviada_[turno_ - 1] = true;
  envia("echacarta", "envcartasselecc", sel.cards());
}

void PartidaOnline::renunciarcm() {
  // The visible button is the precondition here, as it is shown only while the selection may be
  // claimed.
  if (!view_ || !screen_->renunciar_bt().visible() || cartaenviada_[turno_ - 1]) return;
  paracuentas();
  const std::vector<int> mesa = turn_->seleccion().table_cards();
  turn_->quita_botones();
  turn_->touchables(false);
  cartaenviada_[turno_ - 1] = true;
  envia("echacartarenuncio", "envcartasrenuncio", mesa);
}

// Applies a relayed move to the rules at once and then shows it in timed steps: desplaza3m(),
// compruebajugadam() and, for a capture, cartasamontonm(). jugada_ carries the result between the
// steps, and while it is set another move or claim is refused.
void PartidaOnline::muestraechacarta(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  if (!cards) return malformed("echacarta", "card list");
  // A move that arrives while the deal is still being opened is held for comienzabaza1m() to play,
  // since its turn is not open yet.
  if (screen_ && abriendo_ && !jugada_pendiente_) return void(jugada_pendiente_ = params);
  if (!screen_ || jugada_ || renuncio_) return malformed("echacarta", "no turn open");
  const bool own = es_propio(turno_);
  auto move = partida_.juega(*cards);
  if (!move) {
    malformed("echacarta", move.reason);
    return pide_mesa();  // the server relays only what it accepted: this table is out of step
  }
  paracuentas();
  jugada_ = *move;
  if (own && !cartaenviada_[turno_ - 1]) {  // the server played for this device: its selection goes
    turn_->limpia();
    turn_->quita_botones();
  }
  if (!own) {
    set_info("", "");
    for (int n : *cards) view_->mark(n);
  }
  desplaza3m(jugada_->result.carta.valortotal, own);
}

void PartidaOnline::desplaza3m(int played, bool own) {
  const int seat = own ? 1 : 3;
  int k = table::TableView::index_in(view_->hand(seat), view_->card(played));
  // The device does not know which of the opponent's cards was played, so the last one shown is
  // turned into it: with three cards in hand, index 2 is revealed and played.
  if (!own) {
    k = static_cast<int>(view_->hand(3).size()) - 1;
    view_->reveal(3, k, played);
  }
  // Runs when the card has landed. The marks on the opponent's taken cards are drawn after a delay
  // of their own, while the result is handled right away.
  view_->play(seat, k, own, [this, own] {
    if (!own) table::arm(timers_.timemarcar, [this] { view_->draw_marks(); });
    compruebajugadam();
  });
}

void PartidaOnline::compruebajugadam() {
  // The seat's move has been answered, so it may send again on its next turn.
  cartaenviada_[turno_ - 1] = false;
  const int v = vista(turno_);
  const escoba::resultado_jugada& r = jugada_->result;
  if (r.captura) {
    if (r.escoba) anota_escoba(v, escobas(v));
    if (r.anunciaescoba) {
      view_->announce("textocreciente3", escoba::kEscoba, 480, true);
      sounds_.premio();
    }
    // jugada_ stays set across this wait, because cartasamontonm() still needs the cards to
    // gather.
    table::arm(timers_.timeamonton, [this] { cartasamontonm(); });
    return;
  }
  turn_->limpia();
  if (r.realinear) turn_->realinea();
  // Reset only after the last use of r, which refers into jugada_.
  jugada_.reset();
  screen_->cuadroap(v + 1).idle();
  table::arm(timers_.time, [this] { estado(6); });
}

void PartidaOnline::cartasamontonm() {
  const int v = vista(turno_);
  // A copy, since jugada_ is reset below before r.realinear is read.
  const escoba::resultado_jugada r = jugada_->result;
  view_->to_pile(v + 1, {r.selecc.begin(), r.selecc.size()}, sounds_.on());
  recuento();
  turn_->limpia();
  jugada_.reset();
  if (r.realinear) turn_->realinea();
  screen_->cuadroap(v + 1).idle();
  table::arm(timers_.time, [this] { estado(6); });
}

void PartidaOnline::recibidopasaturno(const protocol::Object& params) {
  const auto turno = lee_asiento(params);
  if (!turno) return malformed("recibidopasaturno", "seat");
  if (!screen_) return malformed("recibidopasaturno", "no table");
  // The rules must accept the seat before turno_ or the boxes change, so a refused command leaves
  // the table as it was.
  if (const auto opened = partida_.abre_turno(*turno); !opened) return malformed("recibidopasaturno", opened.reason);
  set_info("", "");
  // The box of the seat that just played is set idle while turno_ still names it; after the change
  // the same is done for the new seat.
  screen_->cuadroap(vista(turno_) + 1).idle();
  turno_ = *turno;
  screen_->cuadroap(vista(turno_) + 1).idle();
  comienzabazam();
}

void PartidaOnline::muestraechacartarenuncio(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  if (!cards) return malformed("echacartarenuncio", "card list");
  if (!screen_ || jugada_ || renuncio_) return malformed("echacartarenuncio", "no turn open");
  // Like a move, the claim goes through the rules first, and a refusal means this table differs
  // from the server's, so the table is asked for again.
  auto claim = partida_.renuncia(*cards);
  if (!claim) {
    malformed("echacartarenuncio", claim.reason);
    return pide_mesa();
  }
  paracuentas();
  renuncio_ = *claim;
  if (!es_propio(turno_))
    for (int n : *cards) view_->draw_border(*view_->card(n), table::BorderUse::claimed);
  compruebajugadarenuncio();
}

void PartidaOnline::compruebajugadarenuncio() {
  const int v = vista(turno_);
  if (renuncio_->escoba) anota_escoba(v, escobas(v));
  view_->announce(renuncio_->escoba ? "textocreciente" : "textocreciente3", renuncio_->banner, 480, true);
  sounds_.premio();
  table::arm(timers_.timeamonton, [this] { cartasamontonrenuncio(); });
}

void PartidaOnline::cartasamontonrenuncio() {
  // Copied for the same reason as in cartasamontonm(): renuncio_ is gone before the last use.
  const escoba::resultado_renuncio r = *renuncio_;
  view_->to_pile(vista(turno_) + 1, {r.selecc.begin(), r.selecc.size()}, sounds_.on());
  recuento();
  turn_->limpia();
  renuncio_.reset();
  if (r.realinear) turn_->realinea();
  table::arm(timers_.time, [this] { estado(10); });
}

// The same seat goes on after a claim: turno_ is unchanged and the turn is not opened again in the
// rules. The sent flag is cleared here, not when the claim is shown, so nothing more can be sent
// until the server confirms.
void PartidaOnline::continuatrasrenuncio() {
  if (!screen_) return malformed("recibidorenuncio", "no table");
  cartaenviada_[turno_ - 1] = false;
  comienzabazam();
}

}  // namespace velmora::online

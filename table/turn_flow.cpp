// A turn: its start, the computer's play, the flight of a played card, the
// capture check and the way the cycle goes on.
#include <cstdio>
#include <cstdlib>

#include "ai/juegapc.h"
#include "gamelog/game_events.h"
#include "rules/asientos.h"
#include "rules/carta_imagen.h"
#include "rules/mensajes.h"
#include "table/table_game.h"

namespace velmora::table {

void TableGame::comienzabaza1() {
  screen_->cuadroap(p_.turno).idle();
  escoba::comienzabaza1(p_);
  comienzabaza();
}

void TableGame::comienzabaza() {
  muestraescobas();
  screen_->cuadroap(p_.turno).start_turn();
  if (p_.turno == 1) sounds_.tuturno();
  if (p_.manosvacias()) return;
  if (p_.turno > 1)
    juegapc();
  else
    juegaj1();
}

void TableGame::juegapc() {
  const escoba::jugada j = escoba::juegapc(p_, rnd_);
  const auto& hand = hands_[p_.turno - 1];
  if (j.cartasel < 0 || j.cartasel >= static_cast<int>(hand.size())) {
    std::fprintf(stderr, "velmora: the computer chose hand card %d of %zu\n", j.cartasel, hand.size());
    std::abort();
  }
  CardView* card = hand[j.cartasel];
  limpia();
  if (j.mesa != 0) {
    marcadas_.insert(card->valortotal());
    for (std::size_t i = 0; i < mesa_.size(); ++i)
      if (j.mesa & escoba::bit_mesa(static_cast<int>(i))) marcadas_.insert(mesa_[i]->valortotal());
  }
  ponercartajuego(card, j, false);
}

// The card leaves the hand for the table slot of the new table count.
void TableGame::ponercartajuego(CardView* card, const escoba::jugada& j, bool human) {
  salida_ = now();
  mesa_antes_ = p_.cartaspuestas;
  auto& hand = hands_[p_.turno - 1];
  hand.erase(hand.begin() + j.cartasel);
  mesa_.push_back(card);
  const int n = static_cast<int>(mesa_.size());
  const Flight flight(card->placement(), table_slot(layout_for_played(n), n - 1));
  card->clip().bring_to_front();
  if (human) quitaborde(card->valortotal());
  fly(
      timers_.timedespl3,
      [this, card, flight](int step) {
        if (step == 1) sounds_.lanza();
        card->place(flight.at(step));
        card->clip().bring_to_front();
      },
      [this, card, j, human] {
        if (human) {
          dibujaborde(*card, BorderUse::landed);
        } else {
          card->cambiocarta(escoba::imagencara(card->valortotal(), settings_.tipobar));
          arm(timers_.timemarcar, [this] { marcacartaspc(); });
        }
        compruebajugada(j);
      });
}

void TableGame::compruebajugada(const escoba::jugada& j) {
  jugada_ = escoba::juegacarta(p_, j);
  if (jugada_.error != escoba::error_jugada::ninguno) {
    std::fprintf(stderr, "velmora: the rules refused a play the table made (%d)\n", static_cast<int>(jugada_.error));
    std::abort();
  }
  if (sink_) {
    mark_log(salida_);
    escoba::report_jugada(*sink_, jugada_, escoba::cards_of(mesa_antes_));
  }
  if (jugada_.captura) {
    if (jugada_.escoba) anota_escoba(jugada_.asiento);
    if (jugada_.anunciaescoba) {
      anuncia("textocreciente3", escoba::kEscoba, 480, true);
      sounds_.premio();
    }
    arm(timers_.timeamonton, [this] { cartasamonton(); });
    return;
  }
  const int next = escoba::reclamante(static_cast<int>(p_.numjugadores()), jugada_.asiento);
  if (jugada_.teniaposibilidades && next != 1) {
    reclamopc();
    return;
  }
  continuacion_plana(jugada_.realinear, jugada_.continuacion);
}

void TableGame::cartasamonton() {
  amontona(jugada_.asiento, indexes(jugada_.selecc));
  limpia();
  if (jugada_.realinear) realinea();
  continua(jugada_.continuacion);
}

void TableGame::continuacion_plana(bool realinear, escoba::siguiente_paso s) {
  limpia();
  if (realinear) realinea();
  continua(s);
}

// The human may put a card down while the re-layout after a claim is still
// pending: the wait starts again, so the table is laid out once, for the cards
// it holds 400 ms after its last change.
void TableGame::realinea() {
  timers_.timeatusitio.reset();
  timers_.timeatusitio.detach_all();
  arm(timers_.timeatusitio, [this] { posicionapanel(); });
}

void TableGame::continua(escoba::siguiente_paso s) {
  switch (s) {
    case escoba::siguiente_paso::turno:
      arm(timers_.time, [this] { comienzabaza1(); });
      break;
    case escoba::siguiente_paso::ronda:
      siguientemano();
      break;
    case escoba::siguiente_paso::finbaza:
      arm(timers_.timefinbaza, [this] { finbaza(); });
      break;
  }
}

}  // namespace velmora::table

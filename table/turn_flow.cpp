// A turn: its start, the computer's play, the flight of a played card, the
// capture check and the way the cycle goes on.
#include <cstdio>
#include <cstdlib>

#include "ai/juegapc.h"
#include "rules/asientos.h"
#include "rules/mensajes.h"
#include "table/table_game.h"

namespace velmora::table {

void TableGame::comienzabaza1() {
  // The box of the seat that had the turn goes idle before the rules step, which works on p_ and
  // may move turno on.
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
    turn_->juegaj1();
}

void TableGame::juegapc() {
  const escoba::jugada j = escoba::juegapc(p_, rnd_);
  const auto& hand = view_->hand(p_.turno);
  // The index chosen from p_ is used directly on the view's list, so both must hold the hand in
  // the same order; an index outside the list ends the program.
  if (j.cartasel < 0 || j.cartasel >= static_cast<int>(hand.size())) {
    std::fprintf(stderr, "velmora: the computer chose hand card %d of %zu\n", j.cartasel, hand.size());
    std::abort();
  }
  const int card = hand[j.cartasel]->valortotal();
  // limpia also empties the marks, so it has to run before the marks of this play are set.
  turn_->limpia();
  if (j.mesa != 0) {
    view_->mark(card);
    marca_mesa(j.mesa);
  }
  ponercartajuego(j, false);
}

// The card leaves the hand for the table slot of the new table count.
void TableGame::ponercartajuego(const escoba::jugada& j, bool human) {
  salida_ = now();
  // Copied before the flight, because compruebajugada applies the play to p_ on landing and the
  // log needs the table as it was.
  mesa_antes_ = p_.cartaspuestas;
  view_->play(p_.turno, j.cartasel, human, [this, j, human] {
    if (!human) arm(timers_.timemarcar, [this] { view_->draw_marks(); });
    compruebajugada(j);
  });
}

void TableGame::compruebajugada(const escoba::jugada& j) {
  jugada_ = escoba::juegacarta(p_, j);
  if (jugada_.error != escoba::error_jugada::ninguno) {
    std::fprintf(stderr, "velmora: the rules refused a play the table made (%d)\n", static_cast<int>(jugada_.error));
    std::abort();
  }
  log_.played(salida_, jugada_, escoba::cards_of(mesa_antes_));
  if (jugada_.captura) {
    if (jugada_.escoba) anota_escoba(jugada_.asiento);
    if (jugada_.anunciaescoba) {
      anuncia("textocreciente3", escoba::kEscoba, 480, true);
      sounds_.premio();
    }
    // The pictures go to the pile after a wait, by which time j is gone; cartasamonton therefore
    // reads the result from jugada_.
    arm(timers_.timeamonton, [this] { cartasamonton(); });
    return;
  }
  // A play that captured nothing but had possibilities goes to reclamopc, unless the claimant is
  // seat 1; then the cycle simply goes on.
  const int next = escoba::reclamante(static_cast<int>(p_.numjugadores()), jugada_.asiento);
  if (jugada_.teniaposibilidades && next != 1) {
    reclamopc();
    return;
  }
  continuacion_plana(jugada_.realinear, jugada_.continuacion);
}

void TableGame::cartasamonton() {
  // The captured cards leave the table list before realinea starts its wait, so the later layout
  // counts only the cards that remain.
  amontona(jugada_.asiento, indexes(jugada_.selecc));
  turn_->limpia();
  if (jugada_.realinear) turn_->realinea();
  continua(jugada_.continuacion);
}

void TableGame::continuacion_plana(bool realinear, escoba::siguiente_paso s) {
  turn_->limpia();
  if (realinear) turn_->realinea();
  continua(s);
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

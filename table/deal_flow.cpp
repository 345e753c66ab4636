// Dealing: the start of a deal, the rounds of hand cards and the opening table.
#include "rules/mensajes.h"
#include "table/table_game.h"

namespace velmora::table {

// The rules reset the deal first, because the score box, the log and the dealing below all read
// p_.
void TableGame::manos() {
  escoba::manos(p_);
  ++deal_number_;
  escobas_ = {};
  screen_->cuadropuntos().blanco();
  screen_->cuadropuntos().muestracontadores(p_.puntuaciones);
  screen_->cuadropuntos().muestramano(p_.puntuacionesmano, p_.puntuacionestot);
  muestraescobas();
  log_.deal_started(now(), deal_number_, p_);
  repartecartas(escoba::repartecartas(p_, rnd_));
}

// The result is copied into reparto_ since the cards leave one by one from timers, long after the
// argument is gone.
void TableGame::repartecartas(const escoba::resultado_reparto& r) {
  reparto_ = r;
  repartidas_ = 0;
  arm(timers_.timereparte, [this] { reparteChild(); });
}

void TableGame::reparteChild() {
  log_.card_dealt(now(), reparto_, repartidas_);
  // The log call above needs the index before this increment. From here on repartidas_ counts the
  // cards already sent: in a round of six, the sixth callback finds 6 == 6 and chooses what
  // follows.
  const escoba::carta_repartida next = reparto_.cartas[repartidas_++];
  // Both tests are needed: the rules dealt the whole round before the first card flew, so
  // barajacartas can be empty while cards of this round are still to leave.
  if (repartidas_ == reparto_.cartas.size() && p_.barajacartas.empty()) screen_->baraja().set_visible(false);
  view_->deal(next.asiento, next.carta.valortotal, next.asiento == 1, [this] {
    if (repartidas_ < reparto_.cartas.size()) {
      arm(timers_.timereparte, [this] { reparteChild(); });
    } else if (p_.numbaza == 1) {
      repartecentro();
    } else {
      if (reparto_.ultimaronda) {
        anuncia("textocreciente2", escoba::kUltimaRonda, 280, false);
        sounds_.premio();
      }
      arm(timers_.time, [this] { comienzabaza1(); });
    }
  });
}

void TableGame::repartecentro() {
  centro_ = escoba::repartecentro(p_, rnd_);
  centro_puestas_ = 0;
  arm(timers_.timereparte, [this] { ponercartapanel(); });
}

// Same chain as reparteChild: each landing arms the next card, and the last one leads to the
// opening escobas.
void TableGame::ponercartapanel() {
  log_.opening_card(now(), escoba::cards_of(centro_), centro_puestas_);
  view_->lay_opening(centro_[centro_puestas_++].valortotal, [this] {
    if (centro_puestas_ < centro_.size()) {
      arm(timers_.timereparte, [this] { ponercartapanel(); });
      return;
    }
    anuncia("textocreciente2", escoba::kComenzamos, 280, false);
    sounds_.premio();
    comprescinicial();
  });
}

void TableGame::siguientemano() {
  screen_->cuadroap(p_.turno).idle();
  repartecartas(escoba::siguientemano(p_, rnd_));
}

}  // namespace velmora::table

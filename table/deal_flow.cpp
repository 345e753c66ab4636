// Dealing: the start of a deal, the rounds of hand cards and the opening table.
#include "rules/carta_imagen.h"
#include "rules/mensajes.h"
#include "table/table_game.h"

namespace velmora::table {

void TableGame::manos() {
  escoba::manos(p_);
  ++deal_number_;
  escobas_ = {};
  screen_->cuadropuntos().blanco();
  screen_->cuadropuntos().muestracontadores(p_.puntuaciones);
  screen_->cuadropuntos().muestramano(p_.puntuacionesmano, p_.puntuacionestot);
  muestraescobas();
  if (sink_) {
    mark_log(now());
    sink_->deal(deal_number_, p_.mano, p_.postre);
  }
  repartecartas(escoba::repartecartas(p_, rnd_));
}

void TableGame::repartecartas(const escoba::resultado_reparto& r) {
  reparto_ = r;
  repartidas_ = 0;
  arm(timers_.timereparte, [this] { reparteChild(); });
}

void TableGame::reparteChild() {
  const escoba::carta_repartida next = reparto_.cartas[repartidas_];
  const bool first_of_seat = repartidas_ == 0 || reparto_.cartas[repartidas_ - 1].asiento != next.asiento;
  if (sink_ && first_of_seat) {
    escoba::fixed_vector<escoba::cartas, 3> run;
    for (std::size_t i = repartidas_; i < reparto_.cartas.size() && reparto_.cartas[i].asiento == next.asiento; ++i)
      run.push_back(reparto_.cartas[i].carta);
    mark_log(now());
    sink_->hand(next.asiento, escoba::cards_of(run));
  }
  ++repartidas_;
  const int seat = next.asiento;
  CardView& card = nueva_carta(next.carta);
  hands_[seat - 1].push_back(&card);
  const Flight flight(draw_pile(), hand_slot(seat, static_cast<int>(hands_[seat - 1].size()) - 1));
  if (repartidas_ == reparto_.cartas.size() && p_.barajacartas.empty()) screen_->baraja().set_visible(false);
  card.clip().bring_to_front();
  fly(
      timers_.timedespl2,
      [this, &card, flight](int n) {
        if (n == 1) sounds_.lanza();
        card.place(flight.at(n));
        card.clip().bring_to_front();
      },
      [this, &card, seat] {
        if (seat == 1) card.cambiocarta(escoba::imagencara(card.valortotal(), settings_.tipobar));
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
  arm(timers_.timereparte, [this] { reparteCentro(); });
}

void TableGame::reparteCentro() {
  if (sink_ && centro_puestas_ == 0) {
    mark_log(now());
    sink_->table(escoba::cards_of(centro_));
  }
  CardView& card = nueva_carta(centro_[centro_puestas_]);
  mesa_.push_back(&card);
  const Flight flight(draw_pile(), table_slot(kOpeningLayout, static_cast<int>(centro_puestas_)));
  ++centro_puestas_;
  card.clip().bring_to_front();
  fly(
      timers_.timedespl1,
      [this, &card, flight](int n) {
        if (n == 1) sounds_.lanza();
        card.place(flight.at(n));
        card.clip().bring_to_front();
      },
      [this, &card] {
        card.cambiocarta(escoba::imagencara(card.valortotal(), settings_.tipobar));
        if (centro_puestas_ < centro_.size()) {
          arm(timers_.timereparte, [this] { reparteCentro(); });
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

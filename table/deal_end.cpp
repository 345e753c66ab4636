// The end of a deal: the sweep, the score table, the next deal or the end of the game.
#include "rules/fin_partida.h"
#include "table/table_game.h"

namespace velmora::table {

void TableGame::finbaza() {
  const platform::TimeMs t = now();
  const escoba::resultado_finbaza r = escoba::finbaza(p_);
  log_.swept(t, r);
  view_->sweep(r.asiento, sounds_.on());
  screen_->cuadroap(p_.turno).idle();
  // Recounted from the rules' scores, which replaces whatever the table had tallied during the
  // deal.
  escobas_ = {};
  for (int s = 0; s < 4; ++s) escobas_[s] = p_.puntuaciones[s][escoba::kEscobas];
  ScoreBox& box = screen_->cuadropuntos();
  box.muestracontadores(p_.puntuaciones);
  // Seats count from 1 but destacados from 0: seat 1 reads entry 0 and seat 4 reads entry 3.
  for (int s = 1; s <= 4; ++s) box.destaca(s, r.puntos.destacados[s - 1]);
  box.muestramano(p_.puntuacionesmano, p_.puntuacionestot);
  arm(timers_.timemuestratabla, [this] { muestratabladef(); });
}

// Stores the outcome in final_, which finpartida reads for the message and pasosiguientemano reads
// to refuse another deal once the game is over.
void TableGame::muestratabladef() {
  final_ = escoba::muestratabladef(p_);
  log_.scored(now(), p_);
  screen_->muestrapuntos();
  screen_->tabla_bt().set_visible(false);
  if (!final_.terminada) {
    screen_->muestrajnuevo(false, [this] { amanosiguiente(); });
    if (hooks_.next_deal_shown) hooks_.next_deal_shown();
    return;
  }
  finpartida();
}

void TableGame::finpartida() {
  if (final_.hasganado && hooks_.count_won) hooks_.count_won(settings_.ajustes);
  log_.ended(final_);
  screen_->muestraganador(final_.mensaje);
  screen_->muestrajnuevo(true, [this] {
    screen_->quitajnuevo();
    // Posted to the loop instead of called, so the hook runs after this tap handler has returned.
    if (hooks_.end_pressed) stage_.loop().post(hooks_.end_pressed);
  });
}

// With the hook set, the table stays as it is and whoever set the hook has to call
// pasosiguientemano to go on.
void TableGame::amanosiguiente() {
  if (hooks_.next_deal_pressed) return hooks_.next_deal_pressed();
  pasosiguientemano();
}

void TableGame::pasosiguientemano() {
  if (!screen_->jnuevo() || final_.terminada) return;  // no break waiting: a late advert dismissal
  screen_->quitajnuevo();
  screen_->nomuestratabla();
  screen_->tabla_bt().set_visible(true);
  view_->clear_piles();
  // The rules move to the next deal here, before the timer is armed, so siguientemano1 already
  // finds p_ advanced.
  escoba::siguientereparto(p_);
  screen_->muestrabaraja(settings_.tipobar);
  arm(timers_.timesiguientemano, [this] { siguientemano1(); });
}

void TableGame::siguientemano1() {
  inicializar();
  manos();
}

}  // namespace velmora::table

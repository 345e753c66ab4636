/*
 * Passes each step of the game to the sink as one event, built from the rules' results. Nearly
 * every step goes through at(), which records the time and hands back the sink, or null when there
 * is none. Dealt and opening cards arrive one at a time but are reported in groups, on the first
 * card of each group.
 */
#include "table/game_log_observer.h"

#include <string>
#include <vector>

#include "gamelog/game_events.h"

namespace velmora::table {

void GameLogObserver::set_sink(escoba::game_event_sink* sink, int game_number) {
  sink_ = sink;
  game_number_ = game_number;
}

// The time is stored before the sink is used, so time() already gives the current step while the
// sink handles it.
escoba::game_event_sink* GameLogObserver::at(platform::TimeMs t) {
  if (sink_) t_ = t;
  return sink_;
}

void GameLogObserver::game_started(platform::TimeMs t, const escoba::partida& p, const escoba::ajustes_partida& a) {
  auto* sink = at(t);
  if (!sink) return;
  std::vector<std::string> players;
  for (int s = 1; s <= 4; ++s)
    if (p.enjuego(s)) players.emplace_back(s == 1 ? "humano" : escoba::texto(a.tipounjugador));
  sink->game(game_number_, players);
}

void GameLogObserver::deal_started(platform::TimeMs t, int deal, const escoba::partida& p) {
  if (auto* sink = at(t)) sink->deal(deal, p.mano, p.postre);
}

void GameLogObserver::card_dealt(platform::TimeMs t, const escoba::resultado_reparto& r, std::size_t i) {
  const int seat = r.cartas[i].asiento;
  // For seats 2, 2, 2, 3 the first card reports three cards, the next two return here and the
  // fourth starts a new run. Testing sink_ directly leaves the time untouched for skipped cards.
  if (!sink_ || (i > 0 && r.cartas[i - 1].asiento == seat)) return;
  // Room for three cards, so a seat must not get more than three in a row within one round.
  escoba::fixed_vector<escoba::cartas, 3> run;
  for (std::size_t k = i; k < r.cartas.size() && r.cartas[k].asiento == seat; ++k) run.push_back(r.cartas[k].carta);
  at(t)->hand(seat, escoba::cards_of(run));
}

void GameLogObserver::opening_card(platform::TimeMs t, escoba::card_span centro, std::size_t i) {
  // centro already holds the whole opening table, so later cards add nothing.
  if (i != 0) return;
  if (auto* sink = at(t)) sink->table(centro);
}

void GameLogObserver::opening_escoba(platform::TimeMs t, const escoba::resultado_apertura& r, int i) {
  if (auto* sink = at(t)) sink->opening(r.asiento, escoba::cards_of(r.tomadas[i]));
}

void GameLogObserver::played(platform::TimeMs t, const escoba::resultado_jugada& r, escoba::card_span table_before) {
  if (auto* sink = at(t)) escoba::report_jugada(*sink, r, table_before);
}

void GameLogObserver::claimed(platform::TimeMs t, const escoba::resultado_renuncio& r) {
  if (auto* sink = at(t)) escoba::report_renuncio(*sink, r);
}

void GameLogObserver::swept(platform::TimeMs t, const escoba::resultado_finbaza& r) {
  if (auto* sink = at(t)) sink->sweep(r.asiento, escoba::cards_of(r.barridas));
}

void GameLogObserver::scored(platform::TimeMs t, const escoba::partida& p) {
  if (auto* sink = at(t)) sink->score(p.puntuaciones, p.puntuacionesmano, p.puntuacionestot);
}

void GameLogObserver::ended(const escoba::resultado_partida& r) {
  // No time is passed in, so time() still gives the step reported before it.
  if (sink_) sink_->end(r.mensaje);
}

}  // namespace velmora::table

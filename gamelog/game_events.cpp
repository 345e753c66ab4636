#include "gamelog/game_events.h"

namespace escoba {

void report_reparto(game_event_sink& sink, const resultado_reparto& r) {
  // Each seat receives its cards one after another, so a seat's cards are a run.
  std::size_t start = 0;
  fixed_vector<cartas, 12> run;
  for (std::size_t i = 0; i < r.cartas.size(); ++i) {
    run.push_back(r.cartas[i].carta);
    const bool last_of_run =
        i + 1 == r.cartas.size() || r.cartas[i + 1].asiento != r.cartas[start].asiento;
    if (last_of_run) {
      sink.hand(r.cartas[start].asiento, cards_of(run));
      run.clear();
      start = i + 1;
    }
  }
}

void report_apertura(game_event_sink& sink, const resultado_apertura& r) {
  for (int i = 0; i < r.numescobas; ++i) sink.opening(r.asiento, cards_of(r.tomadas[i]));
}

void report_jugada(game_event_sink& sink, const resultado_jugada& r, card_span table_before) {
  // `tomadas` starts with the played card; the log lists only the table cards.
  card_span taken = r.captura ? cards_of(r.tomadas).subspan(1) : card_span{};
  sink.play(r.asiento, r.carta, taken, r.escoba, table_before);
}

void report_renuncio(game_event_sink& sink, const resultado_renuncio& r) {
  sink.claim(r.reclamante, r.contra, cards_of(r.tomadas), r.escoba);
}

void report_finbaza(game_event_sink& sink, const partida& p, const resultado_finbaza& r) {
  sink.sweep(r.asiento, cards_of(r.barridas));
  sink.score(p.puntuaciones, p.puntuacionesmano, p.puntuacionestot);
}

}  // namespace escoba

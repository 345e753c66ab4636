#pragma once
// Turns the results of the rules' step operations into game events, so every
// caller (the simulator, the app) reports a game the same way.

#include "gamelog/game_event_sink.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/fin_partida.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"

namespace escoba {

// One `hand` event per seat served in the round, in the order served.
void report_reparto(game_event_sink& sink, const resultado_reparto& r);
// One `opening` event per opening escoba, in the order taken.
void report_apertura(game_event_sink& sink, const resultado_apertura& r);
// `table_before`: the table as it lay before the card was put down.
void report_jugada(game_event_sink& sink, const resultado_jugada& r, card_span table_before);
void report_renuncio(game_event_sink& sink, const resultado_renuncio& r);
// The sweep, then the score of the deal as it stands in `p` after `finbaza`.
void report_finbaza(game_event_sink& sink, const partida& p, const resultado_finbaza& r);

}  // namespace escoba

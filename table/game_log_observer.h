#pragma once
// Follows a game at the table and reports each step to a game-event sink,
// from the rules' own results, stamped with the time the screen showed it
// (ms since the game started). The chain of steps only tells it what
// happened and when; with no sink it does nothing.
#include <cstddef>

#include "gamelog/game_event_sink.h"
#include "platform/loop/event_loop.h"
#include "rules/ajustes.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/fin_partida.h"
#include "rules/partida.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"

namespace velmora::table {

class GameLogObserver {
 public:
  void set_sink(escoba::game_event_sink* sink, int game_number);
  // The time of the step being reported.
  platform::TimeMs time() const { return t_; }

  void game_started(platform::TimeMs t, const escoba::partida& p, const escoba::ajustes_partida& a);
  void deal_started(platform::TimeMs t, int deal, const escoba::partida& p);
  // Card `i` of the round leaves the deck; the first of a seat's run reports the run.
  void card_dealt(platform::TimeMs t, const escoba::resultado_reparto& r, std::size_t i);
  // Opening card `i` leaves the deck; the first reports the four.
  void opening_card(platform::TimeMs t, escoba::card_span centro, std::size_t i);
  void opening_escoba(platform::TimeMs t, const escoba::resultado_apertura& r, int i);
  void played(platform::TimeMs t, const escoba::resultado_jugada& r, escoba::card_span table_before);
  void claimed(platform::TimeMs t, const escoba::resultado_renuncio& r);
  void swept(platform::TimeMs t, const escoba::resultado_finbaza& r);
  void scored(platform::TimeMs t, const escoba::partida& p);
  void ended(const escoba::resultado_partida& r);

 private:
  // The sink, once the time is stamped; null when nothing is reported.
  escoba::game_event_sink* at(platform::TimeMs t);
  escoba::game_event_sink* sink_ = nullptr;
  int game_number_ = 1;
  platform::TimeMs t_ = 0;
};

}  // namespace velmora::table

#pragma once
// The events of a game as they happen, for anything that follows a game from
// outside: the JSON Lines game log, the simulator's move-by-move print, and
// later the app's own log. Each callback does nothing by default, so a sink
// overrides only what it needs. Seats are 1..4; card lists are in the order
// they lay or were taken.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "rules/carta.h"
#include "rules/partida.h"

namespace escoba {

using card_span = std::span<const cartas>;

class game_event_sink {
 public:
  virtual ~game_event_sink() = default;

  // A game starts; `players` names who sits at each seat in play, in seat order.
  virtual void game(int /*game*/, std::span<const std::string> /*players*/) {}
  virtual void deal(int /*deal*/, int /*mano*/, int /*postre*/) {}
  // The cards one seat received in a round.
  virtual void hand(int /*seat*/, card_span /*cards*/) {}
  // The four opening table cards.
  virtual void table(card_span /*cards*/) {}
  // One opening escoba taken by the postre.
  virtual void opening(int /*seat*/, card_span /*cards*/) {}
  // A card played from a hand; `taken` is empty for a discard.
  virtual void play(int /*seat*/, cartas /*card*/, card_span /*taken*/, bool /*escoba*/,
                    card_span /*table_before*/) {}
  virtual void claim(int /*claimant*/, int /*against*/, card_span /*cards*/, bool /*escoba*/) {}
  // The cards left on the table at the end of a deal, given to `seat`.
  virtual void sweep(int /*seat*/, card_span /*cards*/) {}
  virtual void score(const std::array<contadores, 4>& /*counters*/,
                     const std::array<int, 4>& /*points*/, const std::array<int, 4>& /*totals*/) {}
  virtual void end(std::string_view /*message*/) {}
};

// Views of the rules' fixed-capacity card lists.
template <class List>
card_span cards_of(const List& list) {
  return card_span(list.begin(), list.size());
}

}  // namespace escoba

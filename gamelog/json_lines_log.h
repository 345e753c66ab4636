#pragma once
// The game log as JSON Lines: one object a line, its kind in the field "ev",
// cards as numbers 1..40 and seats as 1..4 (the format is in docs/game-log.md).
// A writer given a clock adds "t", the clock's reading in milliseconds, to
// every event; the simulator writes without one.

#include <functional>
#include <ostream>

#include "gamelog/game_event_sink.h"

namespace escoba {

class json_lines_log final : public game_event_sink {
 public:
  using clock = std::function<double()>;

  explicit json_lines_log(std::ostream& out, clock now = {}) : out_(out), now_(std::move(now)) {}

  // False once a line could not be written.
  bool ok() const { return static_cast<bool>(out_); }

  void game(int game, std::span<const std::string> players) override;
  void deal(int deal, int mano, int postre) override;
  void hand(int seat, card_span cards) override;
  void table(card_span cards) override;
  void opening(int seat, card_span cards) override;
  void play(int seat, cartas card, card_span taken, bool escoba, card_span table_before) override;
  void claim(int claimant, int against, card_span cards, bool escoba) override;
  void sweep(int seat, card_span cards) override;
  void score(const std::array<contadores, 4>& counters, const std::array<int, 4>& points,
             const std::array<int, 4>& totals) override;
  void end(std::string_view message) override;

 private:
  std::ostream& out_;
  clock now_;
};

}  // namespace escoba

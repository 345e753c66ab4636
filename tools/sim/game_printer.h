#pragma once
// Prints a game move by move in Spanish, with the cards' Spanish names. In a
// 2-seat game seat 3 is shown as "JUG 2", as the table and its messages do.

#include <ostream>

#include "gamelog/game_event_sink.h"

namespace escoba::sim {

class game_printer final : public game_event_sink {
 public:
  game_printer(std::ostream& out, unsigned numjugadores) : out_(out), numjugadores_(numjugadores) {}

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
  std::string jugador(int seat) const;
  std::ostream& out_;
  unsigned numjugadores_;
};

// "7 de oros, sota de copas"; "nada" for no cards.
std::string card_list(card_span cards);

}  // namespace escoba::sim

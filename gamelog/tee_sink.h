/*
 * Fans one stream of game events out to two sinks, handing the same arguments to the first and
 * then to the second. The calls run one after the other on the caller's thread, so the second sink
 * waits for the first, and an exception from the first keeps the event from the second. Since the
 * tee is itself a game_event_sink, tees can be nested to reach more than two sinks.
 */
#pragma once
// Passes every game event on to two sinks, in order.

#include "gamelog/game_event_sink.h"

namespace escoba {

class tee_sink final : public game_event_sink {
 public:
  tee_sink(game_event_sink& first, game_event_sink& second) : a_(first), b_(second) {}

  void game(int g, std::span<const std::string> players) override {
    a_.game(g, players);
    b_.game(g, players);
  }
  void deal(int d, int mano, int postre) override {
    a_.deal(d, mano, postre);
    b_.deal(d, mano, postre);
  }
  void hand(int seat, card_span cards) override {
    a_.hand(seat, cards);
    b_.hand(seat, cards);
  }
  void table(card_span cards) override {
    a_.table(cards);
    b_.table(cards);
  }
  void opening(int seat, card_span cards) override {
    a_.opening(seat, cards);
    b_.opening(seat, cards);
  }
  void play(int seat, cartas card, card_span taken, bool escoba, card_span before) override {
    a_.play(seat, card, taken, escoba, before);
    b_.play(seat, card, taken, escoba, before);
  }
  void claim(int claimant, int against, card_span cards, bool escoba) override {
    a_.claim(claimant, against, cards, escoba);
    b_.claim(claimant, against, cards, escoba);
  }
  void sweep(int seat, card_span cards) override {
    a_.sweep(seat, cards);
    b_.sweep(seat, cards);
  }
  void score(const std::array<contadores, 4>& counters, const std::array<int, 4>& points,
             const std::array<int, 4>& totals) override {
    a_.score(counters, points, totals);
    b_.score(counters, points, totals);
  }
  void end(std::string_view message) override {
    a_.end(message);
    b_.end(message);
  }

 private:
  // Held by reference and not owned: both sinks must outlive the tee.
  game_event_sink& a_;
  game_event_sink& b_;
};

}  // namespace escoba

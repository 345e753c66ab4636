#pragma once
// Pieces for flow tests of the table: a script of draws that deals exactly
// the cards a test names, a sink that records each game event with the game's
// `t` and the clock when it was written, and a finger that touches cards and
// buttons at their stage positions through the stage's hit-testing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamelog/game_event_sink.h"
#include "rules/random_source.h"
#include "table/scripted_player.h"
#include "table/table_game.h"
#include "table_fixture.h"

namespace velmora::table::testing {

// The draws that take named cards out of the deck in order (the deck is
// refilled 1..40 each deal and a card leaves at floor(r * length)), mixed
// with the plain draws of the computer seats, in the order they are made.
class DrawScript {
 public:
  DrawScript() { nueva_baraja(); }
  // A new deal: the deck is full again.
  DrawScript& nueva_baraja() {
    deck_.clear();
    for (int n = 1; n <= 40; ++n) deck_.push_back(n);
    return *this;
  }
  // Cards by number 1..40, in the order they leave the deck.
  DrawScript& saca(std::initializer_list<int> cards) {
    for (int n : cards) {
      auto it = std::find(deck_.begin(), deck_.end(), n);
      if (it == deck_.end()) {
        std::fprintf(stderr, "DrawScript: card %d is not in the deck\n", n);
        std::abort();
      }
      const auto i = static_cast<double>(it - deck_.begin());
      draws_.push_back((i + 0.5) / static_cast<double>(deck_.size()));
      deck_.erase(it);
    }
    return *this;
  }
  // Draws of the computer players' decisions.
  DrawScript& decide(std::initializer_list<double> rs) {
    draws_.insert(draws_.end(), rs);
    return *this;
  }
  escoba::scripted_random random() const { return escoba::scripted_random(draws_); }

 private:
  std::vector<int> deck_;
  std::vector<double> draws_;
};

// A first round of 2 seats with the human mano: he holds 7, 15 and 21, the
// computer 9, 16 and 40, the table 8, 5, 13 and 22; the computer's decisions
// draw 0.5. His first turn opens at kFirstTurn, under "COMENZAMOS!!".
inline constexpr platform::TimeMs kFirstTurn = 5500;
inline escoba::scripted_random first_round() {
  DrawScript s;
  s.saca({7, 15, 21}).saca({9, 16, 40}).saca({8, 5, 13, 22}).decide({0.5, 0.5});
  return s.random();
}

// One game event as written.
struct LoggedEvent {
  std::string ev;
  double t = 0;               // the game's own time of the event
  platform::TimeMs at = 0;    // the clock, from the start of the game, when written
  int seat = 0, other = 0;    // hand/play/opening/sweep: seat; claim: claimant, against; deal: mano, postre
  int card = 0;
  std::vector<int> cards;     // hand, table, opening, claim and sweep cards; the play's taken cards
  bool escoba = false;
  std::string message;
  std::array<int, 4> totals{};
};

class RecordingSink final : public escoba::game_event_sink {
 public:
  explicit RecordingSink(const TableFixture& f) : f_(f) {}
  void game(int, std::span<const std::string>) override { add("game"); }
  void deal(int, int mano, int postre) override { add("deal", mano, postre); }
  void hand(int seat, escoba::card_span cards) override { add("hand", seat, 0, cards); }
  void table(escoba::card_span cards) override { add("table", 0, 0, cards); }
  void opening(int seat, escoba::card_span cards) override { add("opening", seat, 0, cards).escoba = true; }
  void play(int seat, escoba::cartas card, escoba::card_span taken, bool escoba, escoba::card_span) override {
    LoggedEvent& e = add("play", seat, 0, taken);
    e.card = card.valortotal;
    e.escoba = escoba;
  }
  void claim(int claimant, int against, escoba::card_span cards, bool escoba) override {
    add("claim", claimant, against, cards).escoba = escoba;
  }
  void sweep(int seat, escoba::card_span cards) override { add("sweep", seat, 0, cards); }
  void score(const std::array<escoba::contadores, 4>&, const std::array<int, 4>&,
             const std::array<int, 4>& totals) override {
    add("score").totals = totals;
  }
  void end(std::string_view message) override { add("end").message = std::string(message); }

  std::vector<LoggedEvent> events;
  std::vector<const LoggedEvent*> of(const std::string& ev) const {
    std::vector<const LoggedEvent*> out;
    for (const auto& e : events)
      if (e.ev == ev) out.push_back(&e);
    return out;
  }

 private:
  LoggedEvent& add(const char* ev, int seat = 0, int other = 0, escoba::card_span cards = {}) {
    LoggedEvent e;
    e.ev = ev;
    e.t = f_.game ? f_.game->log_time() : 0;
    e.at = f_.clock();
    e.seat = seat;
    e.other = other;
    for (const auto& c : cards) e.cards.push_back(c.valortotal);
    events.push_back(e);
    return events.back();
  }
  const TableFixture& f_;
};

// Touches like a finger: at a stage point, through hit-testing.
struct Finger {
  TableFixture& f;
  // The middle of a card's picture, wherever it lies now.
  void card(int valortotal) {
    CardView* c = f.game->carta(valortotal);
    ASSERT_NE(c, nullptr) << "card " << valortotal << " is not on the screen";
    const platform::Point at = c->clip().local_to_global({0, 74});
    f.h.stage.touch(at.x, at.y);
  }
  void cards(std::initializer_list<int> numbers) {
    for (int n : numbers) card(n);
  }
  // The middle of a control; nothing happens if it is hidden.
  void press(const platform::DisplayObject& o) {
    if (auto b = o.bounds_in(nullptr)) {
      f.h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
    } else {
      const platform::Point at = o.local_to_global({1, 1});
      f.h.stage.touch(at.x, at.y);
    }
  }
  void jugar() { press(f.game->pantallados()->jugar_bt()); }
  void renunciar() { press(f.game->pantallados()->renunciar_bt()); }
};

// A game played by the finger until `stop` holds or its end button was
// pressed; the moments the next-deal button was pressed are kept.
struct FingerGame {
  TableFixture f;
  escoba::seeded_random deal;
  escoba::seeded_random choices;
  RecordingSink log{f};
  std::unique_ptr<ScriptedPlayer> player;
  std::vector<platform::TimeMs> next_deal_presses;

  FingerGame(unsigned seats, escoba::fuerza strength, std::uint64_t seed, int ptosparaganar = 20)
      : f(seats, strength), deal(seed), choices(seed + 1000) {
    f.settings.ajustes.ptosparaganar = ptosparaganar;
    f.start(deal, &log);
    player = std::make_unique<ScriptedPlayer>(f.h.stage, *f.game, choices);
  }

  // The finger looks at the table every `step` ms.
  template <class Stop>
  void run(Stop stop, platform::TimeMs step = 20) {
    const platform::TimeMs limit = f.clock() + 4 * 3600 * 1000;
    while (!stop() && f.results == 0 && f.clock() < limit) {
      f.advance(step);
      if (stop() || !f.game->pantallados()) return;
      platform::DisplayObject* button = f.game->pantallados()->jnuevo();
      const bool next_deal = button && button->name() == "siguientebt";
      player->act();
      if (next_deal && !f.game->pantallados()->jnuevo()) next_deal_presses.push_back(f.clock());
    }
  }
};

// Position of `o` in the stacking order of the table screen, -1 if not on it.
inline int stack_index(const platform::DisplayObject& root, const platform::DisplayObject* o) {
  const auto& kids = root.children();
  auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == o; });
  return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
}

// Card numbers of a list of pictures.
inline std::vector<int> numbers(const std::vector<CardView*>& list) {
  std::vector<int> out;
  for (const CardView* c : list) out.push_back(c->valortotal());
  return out;
}

inline bool near(const Placement& a, const Placement& b) {
  return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6 && std::abs(a.scale - b.scale) < 1e-6 &&
         std::abs(a.rotation - b.rotation) < 1e-6;
}

}  // namespace velmora::table::testing

#pragma once
// Two players, Ana (seat 1) and Bea (seat 3), at one table of a zone.

#include <gtest/gtest.h>

#include "device.h"

namespace velmora::server::game::testing {

struct Table : ::testing::Test {
  Harness h;
  ConnectionId a = h.arrive("ana", "Ana");
  ConnectionId b = h.arrive("bea", "Bea");
  Device da{h, a, "ana"};
  Device db{h, b, "bea"};

  // Fixes the first deal's order (completed in ascending order) and starts.
  void start(const std::vector<int>& order) {
    h.draws().push_game(deck(order));
    h.seat_pair(a, b);
    da.read();
    db.read();
  }
  // Empties the inboxes once both devices have taken in what they hold.
  void clear_all() {
    da.read();
    db.read();
    h.clear();
  }
  // Ana (mano) holds 25, 31, 32; Bea 33, 34, 35; the table is 4, 16, 28, 39,
  // so Ana's five could take 4 + 16. Dealt and signalled: Ana to move.
  void start_scene() {
    start({25, 31, 32, 33, 34, 35, 4, 16, 28, 39});
    both(2);
  }
  void both(int estado) {
    h.estado(a, estado);
    h.estado(b, estado);
  }
  void play(ConnectionId c, protocol::IntArray cards) {
    h.ext(c, "echacarta", {{"envcartasselecc", cards}});
  }
  // Plays until the game ends; false if it does not end.
  bool play_out(bool claims) {
    for (int steps = 0; steps < 20000 && !(da.over && db.over); ++steps)
      if (!da.step(claims) && !db.step(claims)) return false;
    return da.over && db.over;
  }
};

}  // namespace velmora::server::game::testing

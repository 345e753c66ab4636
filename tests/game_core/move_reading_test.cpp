/*
 * Turns lists of card numbers, as a client sends them, into a move or a refusal code, with no zone
 * or game running. One fixed position serves both tests: a table of cases goes through read_play
 * for seat 1, and read_claim gets three lists of its own. Each reading is a variant that holds
 * either the parsed value or the refusal's text.
 */
#include "server/game/core/move_reading.h"

#include <gtest/gtest.h>

#include "server/game/core/refusal.h"

namespace velmora::server::game {
namespace {

// Seat 1 holds 5 (a five), 31 and 32; the table is 4, 16, 28, 39.
escoba::partida fixture() {
  escoba::partida p;
  for (int n : {5, 31, 32}) p.cartasj1.push_back(escoba::cartas(n));
  for (int n : {4, 16, 28, 39}) p.cartaspuestas.push_back(escoba::cartas(n));
  return p;
}

TEST(MoveReading, PlayListsAreReadOrRefusedBeforeTheEngine) {
  struct Case {
    protocol::IntArray cards;
    std::string_view refusal;  // empty: read
    int hand_index;
    // Bit i stands for the card at cartaspuestas[i], so 4 and 16, at positions 0 and 1, give
    // 0b011.
    escoba::posiciones_mesa mesa;
  };
  const Case cases[] = {
      {{5}, "", 0, 0},                   // a discard
      {{16, 5, 4}, "", 0, 0b011},        // the hand card anywhere in the list
      {{32}, "", 2, 0},
      {{}, refusal::kBadCards, 0, 0},
      {{5, 5}, refusal::kBadCards, 0, 0},
      {{0}, refusal::kBadCards, 0, 0},
      {{41}, refusal::kBadCards, 0, 0},
      {{7}, refusal::kNotInHand, 0, 0},   // neither in the hand nor on the table
      {{4}, refusal::kNotInHand, 0, 0},   // a table card alone
      {{5, 31}, refusal::kNotInHand, 0, 0},
      {{5, 7}, refusal::kNotOnTable, 0, 0},
  };
  const escoba::partida p = fixture();
  for (const Case& c : cases) {
    const auto read = read_play(p, 1, c.cards);
    if (c.refusal.empty()) {
      ASSERT_TRUE(std::holds_alternative<escoba::jugada>(read)) << c.cards.size();
      EXPECT_EQ(std::get<escoba::jugada>(read).cartasel, c.hand_index);
      EXPECT_EQ(std::get<escoba::jugada>(read).mesa, c.mesa);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string_view>(read));
      EXPECT_EQ(std::get<std::string_view>(read), c.refusal);
    }
  }
}

TEST(MoveReading, ClaimListsHoldTableCardsOnly) {
  const escoba::partida p = fixture();
  // 39 lies at position 3 and 4 at position 0, so bits 3 and 0 are set (8 + 1 = 9) although the
  // list names them in the other order.
  EXPECT_EQ(std::get<escoba::posiciones_mesa>(read_claim(p, {39, 4})), 0b1001u);
  EXPECT_EQ(std::get<std::string_view>(read_claim(p, {4, 5})), refusal::kNotOnTable);
  EXPECT_EQ(std::get<std::string_view>(read_claim(p, {})), refusal::kBadCards);
}

}  // namespace
}  // namespace velmora::server::game

/*
 * Feeds touches straight into a HumanSelection, with no table or clock, and checks what it holds
 * afterwards. The first test compares the final hand card, table cards and sum; the second follows
 * the numbers handed out touch by touch.
 */
#include "table/human_selection.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velmora::table {
namespace {

struct Step {
  int card;
  bool in_hand;
};

// The hand is empty when no hand card stays chosen, the table cards stand in touch order, and the
// sum counts both: 4 and 25 give 4 + 5 = 9.
struct Case {
  const char* what;
  std::vector<Step> touches;
  std::optional<int> hand;
  std::vector<int> table;
  int suma;
};

TEST(HumanSelection, TouchesSelectDeselectAndMoveTheHandChoice) {
  // Cards: 7 is a 7, 18 an 8, 25 a 5, 13 a 3, 4 a 4.
  const std::vector<Case> cases = {
      {"hand 7 with table 8", {{7, true}, {18, false}}, 7, {18}, 15},
      {"table first, then hand", {{25, false}, {13, false}, {7, true}}, 7, {25, 13}, 15},
      {"second hand card moves the choice", {{7, true}, {25, false}, {4, true}}, 4, {25}, 9},
      {"touching a selected card again deselects it", {{7, true}, {18, false}, {18, false}}, 7, {}, 7},
      {"deselecting the hand card", {{7, true}, {7, true}, {18, false}}, std::nullopt, {18}, 8},
  };
  for (const auto& c : cases) {
    HumanSelection s;
    for (const Step& t : c.touches) s.toca(t.card, t.in_hand);
    EXPECT_EQ(s.hand_card(), c.hand) << c.what;
    EXPECT_EQ(s.table_cards(), c.table) << c.what;
    EXPECT_EQ(s.suma(), c.suma) << c.what;
  }
}

TEST(HumanSelection, SelectionNumbersKeepCountingWithinATurn) {
  HumanSelection s;
  EXPECT_EQ(s.toca(7, true).ordenselec, 1);
  EXPECT_EQ(s.toca(18, false).ordenselec, 2);
  // The 4 pushes out the 7 but takes number 3, not the freed 1; 18 keeps its 2, and the dropped 7
  // reads 0.
  const auto moved = s.toca(4, true);
  EXPECT_EQ(moved.dropped_hand_card, 7);
  EXPECT_EQ(moved.ordenselec, 3);
  EXPECT_EQ(s.ordenselec(18), 2);
  EXPECT_EQ(s.ordenselec(7), 0);
  s.clear();
  EXPECT_EQ(s.punterosel(), 0);
  EXPECT_EQ(s.count(), 0);
}

}  // namespace
}  // namespace velmora::table

/*
 * Pins the pure arithmetic of the card table to literal numbers: resting places, the grid chosen
 * for a card count, the steps of a flight, the narrowing of a flip and the picture numbers. A card
 * count picks a layout, the layout and a slot counted from 0 give a placement, and two placements
 * make a flight. Nothing here needs a stage or a clock.
 */
#include "table/card_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::table {
namespace {

struct SlotCase {
  const char* what;
  Placement got;
  Placement want;
};

TEST(CardGeometry, PlacesThatMatter) {
  // Placements read x, y, rotation, scale. Slots fill row by row: in three columns slot 6 opens
  // the third row at 164, 410, and slot 5 closes the second at 372, 280. Four columns also shrink
  // the cards to 0.6.
  const std::vector<SlotCase> cases = {
      {"draw pile", draw_pile(), {476, 20, 0, 0.8}},
      {"sixth card lands in two columns", table_slot(layout_for_played(6), 5), {331, 410, 0, 0.8}},
      {"tenth card lands in four columns", table_slot(layout_for_played(10), 9), {225, 330, 0, 0.6}},
      {"seventh card lands in three columns", table_slot(layout_for_played(7), 6), {164, 410, 0, 0.8}},
      {"first opening card", table_slot(kOpeningLayout, 0), {201, 150, 0, 0.8}},
      {"fourth opening card", table_slot(kOpeningLayout, 3), {331, 280, 0, 0.8}},
      {"six cards laid out again: slot 5", table_slot(layout_for_relayout(6), 5), {372, 280, 0, 0.8}},
      {"nine cards laid out again: slot 8", table_slot(layout_for_relayout(9), 8), {150, 330, 0, 0.6}},
      {"seat 1 third hand slot", hand_slot(1, 2), {358, 585, 0, 0.8}},
      {"seat 2 second hand slot", hand_slot(2, 1), {420, 350, -90, 0.8}},
      {"seat 3 first hand slot", hand_slot(3, 0), {260, 120, 180, 0.8}},
      {"seat 3 second hand slot", hand_slot(3, 1), {200, 120, 180, 0.8}},
      {"seat 3 third hand slot", hand_slot(3, 2), {140, 120, 180, 0.8}},
      {"seat 4 third hand slot", hand_slot(4, 2), {113, 380, 90, 0.8}},
      {"pile of seat 1", pile_place(1), {450, 660, 0, 0.8}},
      {"pile of seat 2", pile_place(2), {496, 200, -90, 0.8}},
      {"pile of seat 3", pile_place(3), {50, 40, 180, 0.8}},
      {"pile of seat 4", pile_place(4), {37, 472, 90, 0.8}},
      {"any other seat is seat 4", pile_place(7), {37, 472, 90, 0.8}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.what;
  }
}

TEST(CardGeometry, LayoutByCount) {
  struct Case {
    int count;
    TableLayout played, relayout;
  };
  // A relayout widens the grid one card sooner than a play does: the sixth card lands in two
  // columns, but six cards laid out again take three. The same happens at nine, with four columns.
  const Case cases[] = {
      {1, TableLayout::two_columns, TableLayout::two_columns},
      {5, TableLayout::two_columns, TableLayout::two_columns},
      {6, TableLayout::two_columns, TableLayout::three_columns},
      {7, TableLayout::three_columns, TableLayout::three_columns},
      {8, TableLayout::three_columns, TableLayout::three_columns},
      {9, TableLayout::three_columns, TableLayout::four_columns},
      {10, TableLayout::four_columns, TableLayout::four_columns},
      {16, TableLayout::four_columns, TableLayout::four_columns},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layout_for_played(c.count), c.played) << c.count;
    EXPECT_EQ(layout_for_relayout(c.count), c.relayout) << c.count;
  }
}

TEST(CardGeometry, FlightLandsExactlyAfterTwentySteps) {
  // A card on a 4-column table flying to seat 2's pile: scale 0.6 -> 0.8.
  const Flight f(table_slot(TableLayout::four_columns, 9), pile_place(2));
  EXPECT_EQ(f.at(0), f.from());
  EXPECT_EQ(f.at(kFlightSteps), pile_place(2));
  EXPECT_DOUBLE_EQ(f.at(kFlightSteps).scale, 0.8);
  // From 225 to 496 in 20 steps is 13.55 a step, so step 10 is at 360.5, halfway.
  EXPECT_DOUBLE_EQ(f.increment().x, (496.0 - 225.0) / 20);
  EXPECT_DOUBLE_EQ(f.increment().rotation, -90.0 / 20);
  EXPECT_NEAR(f.increment().scale, 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(f.at(10).x, (225.0 + 496.0) / 2);
  EXPECT_EQ(f.at(99), pile_place(2)) << "steps past the end stay on the end";
}

TEST(CardGeometry, FlipNarrowsToEdgeThenWidensBack) {
  const double s = 0.8;
  // Each frame takes off a fifth of the scale, 0.16, until frame 5 reaches zero. The picture
  // changes on that frame alone, when the card has no width to show it.
  const double want[kFlipFrames + 1] = {0.8, 0.64, 0.48, 0.32, 0.16, 0.0, 0.16, 0.32, 0.48, 0.64, 0.8};
  for (int f = 0; f <= kFlipFrames; ++f) {
    EXPECT_NEAR(flip_scale(s, f), want[f], 1e-9) << "frame " << f;
    EXPECT_EQ(flip_switches_picture(f), f == 5) << "frame " << f;
  }
}

TEST(CardGeometry, PictureNumbers) {
  // Each deck style starts 50 pictures further on: card 7 in style 1 is 7 + 50 = 57. A style's
  // back follows its 40 faces, so style 2 has its back at 141.
  EXPECT_EQ(face_picture(7, 0), 7);
  EXPECT_EQ(face_picture(7, 1), 57);
  EXPECT_EQ(face_picture(40, 2), 140);
  EXPECT_EQ(back_picture(0), 41);
  EXPECT_EQ(back_picture(2), 141);
}

}  // namespace
}  // namespace velmora::table

/*
 * Drives one card view on a headless stage, moving the loop's clock by hand and reading back its
 * placement, picture and scale. Expected places mostly come from the card geometry functions, so
 * these tests check movement and timing rather than coordinates. A flight is over after 400 ms,
 * twenty steps of 20 ms.
 */
#include "table/card_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/headless_stage.h"

namespace velmora::table {
namespace {

// A card clip with one empty frame per picture number.
std::shared_ptr<platform::Clip> card_clip() {
  // 141 is the highest picture number, the back in deck style 2.
  auto frames = std::make_shared<std::vector<platform::ClipFrame>>(141);
  return std::make_shared<platform::Clip>(frames);
}

struct CardViewTest : ::testing::Test {
  platform::HeadlessStage h;
  int sounds = 0;
  // Declared after the loop and the counter because it is built with the one and its sound
  // callback writes to the other.
  CardView card{7, card_clip(), h.loop, [this] { ++sounds; }};
  void SetUp() override { h.stage.add_child(card.shared_clip()); }
};

TEST_F(CardViewTest, FlipTakesTenFramesAndSwitchesAtTheEdge) {
  card.place({201, 150, 0, 0.8});
  card.show_picture(back_picture(2));
  card.cambiocarta(face_picture(7, 2));
  std::vector<double> widths;
  std::vector<int> pictures;
  const std::uint64_t start = h.loop.frame_count();
  // The 30-frame cap makes a flip that never ends fail the size check below instead of hanging.
  while (card.flipping() && h.loop.frame_count() < start + 30) {
    const std::uint64_t before = h.loop.frame_count();
    while (h.loop.frame_count() == before) h.loop.advance(1);
    // Sampled after each frame, so index 4 holds the fifth frame, where the width is zero and the
    // new picture is first seen.
    widths.push_back(card.clip().scale_x());
    pictures.push_back(card.picture());
  }
  ASSERT_EQ(widths.size(), 10u);
  EXPECT_NEAR(widths[4], 0.0, 1e-9) << "edge-on at the fifth frame";
  EXPECT_EQ(pictures[3], back_picture(2));
  EXPECT_EQ(pictures[4], face_picture(7, 2));
  EXPECT_NEAR(widths[9], 0.8, 1e-9);
  EXPECT_DOUBLE_EQ(card.clip().scale_y(), 0.8);
}

TEST_F(CardViewTest, PileFlightsEndAtScaleEightTenthsFaceDown) {
  struct Case {
    Placement start;
    int seat;
  };
  const Case cases[] = {
      {table_slot(TableLayout::four_columns, 9), 2},
      {table_slot(TableLayout::two_columns, 5), 1},
      {table_slot(TableLayout::three_columns, 7), 3},
      {table_slot(TableLayout::four_columns, 0), 9},
  };
  for (const auto& c : cases) {
    card.place(c.start);
    card.show_picture(face_picture(7, 1));
    sounds = 0;
    card.amonton(c.seat, true);
    EXPECT_EQ(sounds, 1);
    // 380 ms is nineteen steps, one short of landing; the next 20 ms must finish the flight.
    h.loop.advance(19 * 20);
    EXPECT_TRUE(card.flying());
    EXPECT_NE(card.placement(), pile_place(c.seat));
    h.loop.advance(20);
    EXPECT_FALSE(card.flying());
    Placement p = card.placement();
    EXPECT_EQ(p, pile_place(c.seat)) << "seat " << c.seat;
    EXPECT_DOUBLE_EQ(p.scale, 0.8);
    // Leaves time for the card to turn face down and widen back to full scale.
    h.loop.advance(500);
    EXPECT_EQ(card.picture(), kPileBackPicture);
    EXPECT_DOUBLE_EQ(card.clip().scale_x(), 0.8);
  }
}

TEST_F(CardViewTest, SilentPileFlightPlaysNoSound) {
  card.amonton(1, false);
  h.loop.advance(1000);
  EXPECT_EQ(sounds, 0);
}

TEST_F(CardViewTest, RelayoutMovesToTheNewSlotKeepingRotation) {
  // The sixth card lands in two columns and is then laid out in three.
  card.place(table_slot(layout_for_played(6), 5));
  EXPECT_EQ(card.placement(), (Placement{331, 410, 0, 0.8}));
  // Takes the slot from 0 and the number of cards on the table: six cards mean three columns, so
  // slot 5 moves from 331, 410 to 372, 280.
  card.atusitio(5, 6);
  h.loop.advance(400);
  EXPECT_EQ(card.placement(), table_slot(TableLayout::three_columns, 5));
  // The ninth card then moves into four columns at scale 0.6.
  card.atusitio(8, 9);
  h.loop.advance(400);
  EXPECT_EQ(card.placement(), (Placement{150, 330, 0, 0.6}));
}

}  // namespace
}  // namespace velmora::table

// The scrolling list on the headless stage: its limits, drags, taps, the
// glide after a fling, and that only entries in the window have objects.
#include <gtest/gtest.h>

#include "platform/display/headless_stage.h"
#include "platform/display/rectangle_shape.h"
#include "platform/widgets/list.h"

namespace velmora::platform {
namespace {

struct ListFixture : testing::Test {
  HeadlessStage h;
  std::vector<std::size_t> taps;
  int made = 0;
  std::unique_ptr<List> list;

  void build(std::size_t entries, ListSettings settings = {}) {
    list = std::make_unique<List>(h.loop, entries, [this](std::size_t) {
      ++made;
      auto row = std::make_shared<RectangleShape>(Rect{0, 0, 550, 66}, Color::rgb(0xffffff), 1);
      row->set_mouse_enabled(true);
      return row;
    }, settings);
    list->object()->set_position(0, 100);  // the window spans stage y 100..666
    list->set_on_tap([this](std::size_t i) { taps.push_back(i); });
    h.stage.add_child(list->object());
  }
  // A finger from y0 to y1 in `steps` moves over `ms`, then held `hold` ms and lifted.
  void drag(double y0, double y1, int steps, TimeMs ms, TimeMs hold = 0) {
    h.stage.pointer_move({200, y0});
    h.stage.pointer_down({200, y0});
    for (int i = 1; i <= steps; ++i) {
      h.loop.advance(ms / steps);
      h.stage.pointer_move({200, y0 + (y1 - y0) * i / steps});
    }
    h.loop.advance(hold);
    h.stage.pointer_up({200, y1});
  }
};

TEST_F(ListFixture, LimitsByNumberOfRows) {
  struct Caso {
    std::size_t entries;
    double entry, lower, min_offset;
  } casos[] = {
      {0, 70, 46, 0},                   // nothing to scroll
      {5, 70, 396, 0},                  // shorter than the window stays at 0
      {50, 70, 3546, 566 - 3546.0},
      {51, 70, 3546, 566 - 3546.0},     // never past 50 rows
      {30, 140, 3546, 566 - 3546.0},    // 30 rooms are 60 rows
      {4, 140, 606, -40},
  };
  for (const Caso& c : casos) {
    ListSettings s;
    s.entry = c.entry;
    build(c.entries, s);
    EXPECT_EQ(list->lower_limit(), c.lower) << c.entries;
    EXPECT_EQ(list->min_offset(), c.min_offset) << c.entries;
    list->set_offset(-100000);
    EXPECT_EQ(list->offset(), c.min_offset);
    list->set_offset(500);
    EXPECT_EQ(list->offset(), 0);
  }
}

TEST_F(ListFixture, ShortTapGivesTheEntryUnderTheFinger) {
  build(50);
  drag(100 + 2 * 70 + 30, 100 + 2 * 70 + 35, 1, 50);  // a small wobble is still a tap
  EXPECT_EQ(taps, (std::vector<std::size_t>{2}));
  list->set_offset(-700);
  h.stage.touch(200, 100 + 30);  // the top of the window now shows entry 10
  EXPECT_EQ(taps.back(), 10u);
}

TEST_F(ListFixture, LongPressesAndLongDragsAreNoTaps) {
  build(50);
  drag(300, 300, 1, 0, 170);  // held 170 ms
  drag(300, 219, 4, 100);     // 81 units
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(list->offset(), -81);
}

TEST_F(ListFixture, ContentFollowsTheFingerWithinLimits) {
  build(50);
  drag(600, 200, 8, 400, 100);  // slow, then held: no glide
  EXPECT_EQ(list->offset(), -400);
  EXPECT_FALSE(list->gliding());
  drag(200, 650, 5, 300, 100);
  EXPECT_EQ(list->offset(), 0);
}

TEST_F(ListFixture, FlingGlidesSlowerAndSlowerThenStops) {
  build(50);
  drag(600, 400, 4, 200);  // 1 unit per ms upwards, released moving
  double at_release = list->offset();
  EXPECT_TRUE(list->gliding());
  h.loop.advance(100);
  double after_100 = list->offset();
  h.loop.advance(100);
  double after_200 = list->offset();
  EXPECT_LT(after_100, at_release);
  EXPECT_LT(after_200 - after_100, 0);
  EXPECT_LT(at_release - after_100, 100);        // slowing from 1 unit/ms
  EXPECT_GT(at_release - after_100, after_100 - after_200);
  h.loop.advance(1000);
  EXPECT_FALSE(list->gliding());
  // v²/2a = 100 units at most beyond the release.
  EXPECT_NEAR(list->offset(), at_release - 100, 12);  // less a frame of travel
}

TEST_F(ListFixture, APressStopsTheGlideWhereItIs) {
  build(50);
  drag(600, 400, 4, 200);
  h.loop.advance(50);
  ASSERT_TRUE(list->gliding());
  h.stage.pointer_move({200, 300});
  h.stage.pointer_down({200, 300});
  const double held = list->offset();
  EXPECT_FALSE(list->gliding());
  h.loop.advance(300);
  EXPECT_EQ(list->offset(), held);
  h.stage.pointer_up({200, 300});
  EXPECT_TRUE(taps.empty());  // held 300 ms: no tap
}

TEST_F(ListFixture, FlingStopsAtTheLimit) {
  build(10);  // 746 lower limit: offset -180 at most
  drag(600, 200, 4, 100);  // 4 units per ms, clamped to 2
  h.loop.advance(2000);
  EXPECT_EQ(list->offset(), list->min_offset());
  EXPECT_FALSE(list->gliding());
}

TEST_F(ListFixture, OnlyEntriesInTheWindowHaveObjects) {
  build(100000);
  EXPECT_LE(list->live().size(), 10u);
  EXPECT_EQ(list->live().begin()->first, 0u);
  list->set_offset(-2000);
  EXPECT_LE(list->live().size(), 10u);
  EXPECT_EQ(list->live().begin()->first, 28u);
  EXPECT_LE(list->contenedor().num_children(), 11u);  // the panel and the rows
  EXPECT_LT(made, 25);
}

TEST_F(ListFixture, NothingOutsideTheMaskAnswers) {
  build(50);
  h.stage.touch(200, 100 + 566 + 20);  // entry 8 lies there, under the mask's edge
  EXPECT_TRUE(taps.empty());
}

// The wheel over the list moves it a row a notch, as a drag does, within
// the same limits; over anything else it moves nothing.
TEST_F(ListFixture, TheWheelMovesTheListAsADragDoes) {
  build(20);
  struct Paso {
    double x, y, notches, offset;
  } pasos[] = {
      {200, 300, -1, -70},               // towards the player: the rows below come up
      {200, 300, -3, -280},
      {200, 300, 2, -140},               // away: back up
      {200, 300, 5, 0},                  // never past the top
      {200, 300, -100, 566 - 20 * 70.0 - 46},  // nor past the bottom
      {200, 690, 3, 566 - 20 * 70.0 - 46},    // below the window: not the list
  };
  for (const Paso& p : pasos) {
    h.stage.pointer_wheel({p.x, p.y}, p.notches);
    EXPECT_EQ(list->offset(), p.offset) << p.notches;
  }
  EXPECT_TRUE(taps.empty());
}

TEST_F(ListFixture, TheWheelStopsAGlide) {
  build(40);
  drag(500, 300, 4, 40);
  ASSERT_TRUE(list->gliding());
  h.stage.pointer_wheel({200, 300}, 1);
  EXPECT_FALSE(list->gliding());
  const double where = list->offset();
  h.loop.advance(500);
  EXPECT_EQ(list->offset(), where);
}

}  // namespace
}  // namespace velmora::platform

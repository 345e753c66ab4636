/*
 * Checks, for each border use and deck styles 0 to 2, whether the border takes the box passed in
 * or a fixed one 80 wide.
 */
#include "table/border_shape.h"

#include <gtest/gtest.h>

namespace velmora::table {
namespace {

TEST(BorderShape, OwnBoxOrFixedBoxByUseAndDeckStyle) {
  struct Case {
    BorderUse use;
    int tipobar;
    bool own;
  };
  const Case cases[] = {
      {BorderUse::touched, 0, false}, {BorderUse::touched, 1, true},  {BorderUse::touched, 2, true},
      {BorderUse::landed, 0, false},  {BorderUse::landed, 1, false},  {BorderUse::landed, 2, true},
      {BorderUse::marked, 0, false},  {BorderUse::marked, 1, false},  {BorderUse::marked, 2, true},
      {BorderUse::claimed, 0, false}, {BorderUse::claimed, 1, false}, {BorderUse::claimed, 2, true},
  };
  for (const auto& c : cases) {
    // The x passed in is the centre of the own box: 201 less half of 60 gives 171. The fixed box
    // keeps its size whatever is passed, and its 172.6 is not 201 less half of 80.
    const platform::Rect r = border_box(c.use, c.tipobar, 201, 150, 60, 88.8);
    if (c.own) {
      EXPECT_DOUBLE_EQ(r.x, 171) << static_cast<int>(c.use) << " style " << c.tipobar;
      EXPECT_DOUBLE_EQ(r.width, 60);
      EXPECT_DOUBLE_EQ(r.height, 88.8);
    } else {
      EXPECT_DOUBLE_EQ(r.x, 172.6) << static_cast<int>(c.use) << " style " << c.tipobar;
      EXPECT_DOUBLE_EQ(r.width, 80);
      EXPECT_DOUBLE_EQ(r.height, 148 * 0.8) << "as tall as a card at 0.8";
    }
    EXPECT_DOUBLE_EQ(r.y, 150);
  }
}

}  // namespace
}  // namespace velmora::table

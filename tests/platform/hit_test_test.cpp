/*
 * Places card clips on a headless stage and asks which object a stage point lands on. A point is
 * judged in the card's own coordinates, with the position, rotation and scale of the card and its
 * parents undone. Where objects overlap, stacking, visibility and the mouse flags decide the
 * answer. The stage itself is the answer when nothing on it takes the point. Bounds in the parent
 * and conversions between local and stage points are checked against the same geometry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/clip.h"
#include "platform/display/headless_stage.h"
#include "platform/display/rectangle_shape.h"

namespace velmora::platform {
namespace {

// A card-sized clip: 100 x 148 units, placed by the middle of its top edge.
std::shared_ptr<Clip> make_card() {
  // The body spans x -50 to 50 and y 0 to 148 around the origin, which is also the point that
  // rotation and scale turn about.
  ClipFrame frame{{{"cards/card-1.svg", {-50, 0, 100, 148}}}};
  return std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(1, frame));
}

// Position in the parent, rotation in degrees with positive clockwise, and a scale for each axis.
struct Placed {
  double x, y, rotation, scale_x, scale_y;
};

// At 90 degrees the body points left. With scale 0.8 it reaches 148 * 0.8 = 118.4 left of x 113
// and 50 * 0.8 = 40 above and below y 260, so y 302 is outside. In mid flip the half width is 50 *
// 0.2 = 10, so x 259 hits and 261 misses. A horizontal scale of 0 cannot be inverted and must
// count as a miss.
TEST(HitTest, ThroughRotationAndScale) {
  struct Case {
    std::string name;
    Placed card;
    Point point;
    bool hit;
  };
  const Case cases[] = {
      {"upright, top edge", {250, 100, 0, 1, 1}, {250, 101}, true},
      {"upright, left of body", {250, 100, 0, 1, 1}, {199, 150}, false},
      {"upright, inside left edge", {250, 100, 0, 1, 1}, {201, 150}, true},
      {"upright, below bottom", {250, 100, 0, 1, 1}, {250, 249}, false},
      {"upright, above top", {250, 100, 0, 1, 1}, {250, 99}, false},
      {"90 clockwise: body to the left", {113, 260, 90, 0.8, 0.8}, {40, 260}, true},
      {"90 clockwise: nothing to the right", {113, 260, 90, 0.8, 0.8}, {120, 260}, false},
      {"90 clockwise: beyond the scaled width", {113, 260, 90, 0.8, 0.8}, {60, 302}, false},
      {"-90: body to the right", {420, 410, -90, 0.8, 0.8}, {500, 400}, true},
      {"-90: nothing to the left", {420, 410, -90, 0.8, 0.8}, {410, 400}, false},
      {"180: body above", {260, 120, 180, 0.8, 0.8}, {260, 60}, true},
      {"180: nothing below", {260, 120, 180, 0.8, 0.8}, {260, 125}, false},
      {"180: scaled half width", {260, 120, 180, 0.8, 0.8}, {299, 60}, true},
      {"180: past scaled half width", {260, 120, 180, 0.8, 0.8}, {301, 60}, false},
      {"mid flip, narrow", {250, 100, 0, 0.2, 0.8}, {259, 150}, true},
      {"mid flip, outside", {250, 100, 0, 0.2, 0.8}, {261, 150}, false},
      {"edge-on card takes nothing", {250, 100, 0, 0, 0.8}, {250, 150}, false},
      {"45 degrees, along the diagonal", {250, 100, 45, 1, 1}, {200, 150}, true},
      {"45 degrees, outside the corner", {250, 100, 45, 1, 1}, {290, 110}, false},
  };
  for (const Case& c : cases) {
    HeadlessStage h;
    auto card = make_card();
    card->set_position(c.card.x, c.card.y);
    card->set_rotation(c.card.rotation);
    card->set_scale_x(c.card.scale_x);
    card->set_scale_y(c.card.scale_y);
    h.stage.add_child(card);
    // Compares identity with the card, so a miss is any answer other than the card.
    EXPECT_EQ(h.stage.hit_test(c.point) == card.get(), c.hit) << c.name;
  }
}

// The parent doubles sizes and turns the card's downward axis to the left. The body then ends at x
// 100 - 2 * 148 = -196, between the two points at -195 and -197. Its half width is 2 * 50 = 100,
// so 99 below y 120 hits and 101 misses.
TEST(HitTest, ThroughAScaledRotatedParent) {
  HeadlessStage h;
  auto panel = std::make_shared<DisplayObject>();
  panel->set_position(100, 100);
  panel->set_scale(2);
  panel->set_rotation(90);
  auto card = make_card();
  card->set_position(10, 0);  // in the panel: 20 units below its origin on the stage
  panel->add_child(card);
  h.stage.add_child(panel);
  Point anchor = card->local_to_global({0, 0});
  EXPECT_NEAR(anchor.x, 100, 1e-9);
  EXPECT_NEAR(anchor.y, 120, 1e-9);
  EXPECT_EQ(h.stage.hit_test({-195, 120}), card.get());  // off the stage, still on the card
  EXPECT_EQ(h.stage.hit_test({-197, 120}), &h.stage);
  EXPECT_EQ(h.stage.hit_test({-180, 120 + 99}), card.get());
  EXPECT_EQ(h.stage.hit_test({-180, 120 + 101}), &h.stage);
  // The way back from the stage: 280 left of the anchor is 280 / 2 = 140 down the card, and 99
  // below it is 99 / 2 = 49.5 across.
  Point back = card->global_to_local({-180, 219});
  EXPECT_NEAR(back.x, 49.5, 1e-9);
  EXPECT_NEAR(back.y, 140, 1e-9);
}

// The point (255, 150) lies in both cards: the lower covers x 200 to 300 and the upper 210 to 310.
// Each setup therefore changes only who answers, not whether the point is inside.
TEST(HitTest, StackingVisibilityAndPassThrough) {
  struct Case {
    std::string name;
    std::function<void(DisplayObject& stage, DisplayObject& lower, DisplayObject& upper)> setup;
    std::string expected;  // "lower", "upper", "group" or "stage"
  };
  const std::vector<Case> cases = {
      {"the later child is on top", [](auto&, auto&, auto&) {}, "upper"},
      {"brought to front", [](auto&, auto& lower, auto&) { lower.bring_to_front(); }, "lower"},
      {"hidden objects take nothing", [](auto&, auto&, auto& upper) { upper.set_visible(false); }, "lower"},
      {"transparent still takes touches", [](auto&, auto&, auto& upper) { upper.set_opacity(0); }, "upper"},
      {"disabled lets the pointer through", [](auto&, auto&, auto& upper) { upper.set_mouse_enabled(false); },
       "lower"},
      {"a border on top does not block",
       [](DisplayObject& stage, auto&, auto&) {
         // This rectangle also contains the point and is added last, above the group, yet the card
         // beneath it must still answer.
         stage.add_child(std::make_shared<RectangleShape>(Rect{150, 50, 200, 300}, Color::rgb(0xff0000), 6));
       },
       "upper"},
      {"both disabled", [](auto&, auto& lower, auto& upper) {
         lower.set_mouse_enabled(false);
         upper.set_mouse_enabled(false);
       }, "stage"},
      {"group answers for its children",
       [](auto&, auto&, auto& upper) { upper.parent()->set_mouse_children(false); }, "group"},
  };
  for (const Case& c : cases) {
    HeadlessStage h;
    auto group = std::make_shared<DisplayObject>();
    auto lower = make_card(), upper = make_card();
    lower->set_position(250, 100);
    upper->set_position(260, 110);
    group->add_child(lower);
    group->add_child(upper);
    h.stage.add_child(group);
    // Runs once the tree is complete, since some setups reorder siblings or reach the group
    // through upper.parent().
    c.setup(h.stage, *lower, *upper);
    DisplayObject* hit = h.stage.hit_test({255, 150});
    std::string got = hit == lower.get() ? "lower" : hit == upper.get() ? "upper" : hit == group.get() ? "group"
                                                                                                       : "stage";
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// Width and height are those of the upright box around the card in its parent, so scale counts and
// a quarter turn swaps them: 100 * 0.8 = 80 and 148 * 0.8 = 118.4.
TEST(HitTest, SizeOfARotatedCardInItsParent) {
  auto card = make_card();
  card->set_scale(0.8);
  EXPECT_NEAR(card->width(), 80, 1e-9);
  EXPECT_NEAR(card->height(), 118.4, 1e-9);
  card->set_rotation(90);
  EXPECT_NEAR(card->width(), 118.4, 1e-9);
  EXPECT_NEAR(card->height(), 80, 1e-9);
}

}  // namespace
}  // namespace velmora::platform

// A picture that changes is drawn again alone: the stage asks its painter for
// the boxes of the old and the new picture only.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/clip.h"
#include "platform/display/headless_stage.h"

namespace velmora::platform {
namespace {

struct RecordingPainter : StagePainter {
  int whole = 0;
  std::vector<Rect> areas;
  void paint(const Stage&) override { ++whole; }
  void paint_area(const Stage&, const Rect& area) override { areas.push_back(area); }
};

std::shared_ptr<Clip> two_pictures(const char* a, Rect ra, const char* b, Rect rb) {
  std::vector<ClipFrame> frames{{{{a, ra}}}, {{{b, rb}}}};
  return std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(std::move(frames)));
}

struct Change {
  const char* name;
  Rect second;  // where the second picture lies (clip units)
  Rect drawn;   // what is drawn again (stage units)
};

// The clip stands at (200, 100) at half size; its first picture covers
// (175, 100) to (225, 174) on the stage.
TEST(PartialPaint, OnlyTheBoxesOfTheOldAndNewPictureAreDrawnAgain) {
  const Change changes[] = {
      {"the same box", {-50, 0, 100, 148}, {175, 100, 50, 74}},
      {"a box beside it", {0, 0, 100, 148}, {175, 100, 75, 74}},
      {"a bigger box round it", {-60, -10, 120, 168}, {170, 95, 60, 84}},
      {"a smaller box inside it", {-10, 10, 20, 20}, {175, 100, 50, 74}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    HeadlessStage h;
    RecordingPainter painter;
    h.stage.set_painter(&painter);
    auto clip = two_pictures("a.svg", {-50, 0, 100, 148}, "b.svg", c.second);
    clip->set_position(200, 100);
    clip->set_scale(0.5);
    h.stage.add_child(clip);
    h.loop.advance(17);
    painter.whole = 0;
    clip->play();
    h.loop.advance(17);  // the second picture shows
    EXPECT_EQ(painter.whole, 0);
    ASSERT_EQ(painter.areas.size(), 1u);
    EXPECT_DOUBLE_EQ(painter.areas[0].x, c.drawn.x);
    EXPECT_DOUBLE_EQ(painter.areas[0].y, c.drawn.y);
    EXPECT_DOUBLE_EQ(painter.areas[0].width, c.drawn.width);
    EXPECT_DOUBLE_EQ(painter.areas[0].height, c.drawn.height);
  }
}

// Anything else changing in the same frame makes it a whole repaint.
TEST(PartialPaint, AnyOtherChangeDrawsEverything) {
  HeadlessStage h;
  RecordingPainter painter;
  h.stage.set_painter(&painter);
  auto glow = two_pictures("a.svg", {0, 0, 10, 10}, "b.svg", {0, 0, 10, 10});
  auto card = two_pictures("a.svg", {0, 0, 10, 10}, "a.svg", {0, 0, 10, 10});
  h.stage.add_child(glow);
  h.stage.add_child(card);
  h.loop.advance(17);
  painter.whole = 0;
  glow->play();
  card->set_x(40);
  h.loop.advance(17);
  EXPECT_EQ(painter.whole, 1);
  EXPECT_TRUE(painter.areas.empty());
}

}  // namespace
}  // namespace velmora::platform

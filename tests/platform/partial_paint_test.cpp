// A picture that changes in place is drawn again alone: the stage asks its
// painter for that box only.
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
  Rect second;  // where the second picture lies
  bool in_place;
};

TEST(PartialPaint, OnlyAPictureInTheSamePlaceIsDrawnAlone) {
  const Change changes[] = {
      {"the same box", {-50, 0, 100, 148}, true},
      {"a box elsewhere", {0, 0, 100, 148}, false},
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
    if (!c.in_place) {
      EXPECT_EQ(painter.whole, 1);
      EXPECT_TRUE(painter.areas.empty());
      continue;
    }
    EXPECT_EQ(painter.whole, 0);
    ASSERT_EQ(painter.areas.size(), 1u);
    EXPECT_DOUBLE_EQ(painter.areas[0].x, 175);
    EXPECT_DOUBLE_EQ(painter.areas[0].y, 100);
    EXPECT_DOUBLE_EQ(painter.areas[0].width, 50);
    EXPECT_DOUBLE_EQ(painter.areas[0].height, 74);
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

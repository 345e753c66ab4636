#include "platform/display/clip.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/headless_stage.h"
#include "platform/display/stage_painter.h"

namespace velmora::platform {
namespace {

Clip::Frames frames(int n) {
  std::vector<ClipFrame> out;
  for (int i = 1; i <= n; ++i) out.push_back({{{"f" + std::to_string(i) + ".svg", {0, 0, 10.0 * i, 10}}}});
  return std::make_shared<const std::vector<ClipFrame>>(std::move(out));
}

TEST(ClipTest, ShowFrameClampsAndChangesTheArt) {
  struct Case {
    int asked;
    int shown;
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-5, 1}, Case{4, 4}, Case{99, 4}}) {
    Clip clip(frames(4));
    clip.show_frame(c.asked);
    EXPECT_EQ(clip.current_frame(), c.shown) << c.asked;
    EXPECT_EQ(clip.frame().layers.at(0).file, "f" + std::to_string(c.shown) + ".svg");
    EXPECT_DOUBLE_EQ(clip.content_bounds()->width, 10.0 * c.shown);
  }
}

TEST(ClipTest, PlayingStepsOneFramePerDisplayedFrame) {
  struct Case {
    bool looping;
    int from;
    std::vector<int> shown;
  };
  for (const Case& c : {Case{true, 2, {3, 4, 1, 2, 3}}, Case{false, 2, {3, 4}}}) {
    HeadlessStage h;
    auto clip = std::make_shared<Clip>(frames(4));
    clip->set_looping(c.looping);
    std::vector<int> shown;
    clip->set_on_frame_shown([&](int n) { shown.push_back(n); });
    h.stage.add_child(clip);
    clip->play_from(c.from);
    for (int i = 0; i < 5; ++i) h.loop.advance(17);
    EXPECT_EQ(shown, c.shown) << (c.looping ? "looping" : "once");
  }
}

struct CountingPainter : StagePainter {
  int paints = 0;
  void paint(const Stage&) override { ++paints; }
};

// A glow that holds each picture for several frames repaints only when its
// picture changes, but keeps stepping (and calling back) every frame.
TEST(ClipTest, HeldFramesAreNotRepainted) {
  std::vector<ClipFrame> held;
  for (const char* art : {"a.svg", "b.svg", "b.svg", "b.svg", "c.svg", "c.svg"})
    held.push_back({{{art, {0, 0, 10, 10}}}});
  HeadlessStage h;
  CountingPainter painter;
  h.stage.set_painter(&painter);
  auto clip = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(std::move(held)));
  int shown = 0;
  clip->set_on_frame_shown([&](int) { ++shown; });
  h.stage.add_child(clip);
  h.loop.advance(17);
  painter.paints = 0;
  clip->play_from(1);
  for (int i = 0; i < 5; ++i) h.loop.advance(17);
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(painter.paints, 2);  // b (with the start of play) and c
  EXPECT_EQ(clip->current_frame(), 6);
}

TEST(ClipTest, AnimationThatRemovesItselfAtItsLastFrame) {
  HeadlessStage h;
  auto stars = std::make_shared<Clip>(frames(80));
  std::weak_ptr<Clip> weak = stars;
  stars->set_on_frame_shown([raw = stars.get()](int n) {
    if (n == raw->total_frames()) raw->remove_from_parent();
  });
  h.stage.add_child(stars);
  stars->play_from(1);
  stars.reset();
  h.loop.advance(79 * 1000 / 60 + 1);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace velmora::platform

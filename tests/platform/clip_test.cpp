#include "platform/display/clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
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

// Pictures named by letters, all in one box: "abbc" holds b for two frames.
Clip::Frames pictures(std::string_view letters) {
  std::vector<ClipFrame> out;
  for (char c : letters) out.push_back({{{std::string(1, c) + ".svg", {0, 0, 10, 10}}}});
  return std::make_shared<const std::vector<ClipFrame>>(std::move(out));
}

TEST(ClipTest, LoopingGoesBackToTheLoopStart) {
  HeadlessStage h;
  auto clip = std::make_shared<Clip>(frames(4));
  clip->set_loop_start(2);
  std::vector<int> shown;
  clip->set_on_frame_shown([&](int n) { shown.push_back(n); });
  h.stage.add_child(clip);
  clip->play_from(3);
  for (int i = 0; i < 6; ++i) h.loop.advance(17);
  EXPECT_EQ(shown, (std::vector<int>{4, 2, 3, 4, 2, 3}));
}

// Idle steps are those that show no new picture; taking them at once leaves
// the clip exactly where one step at a time would.
TEST(ClipTest, SkippedIdleStepsEndWhereSingleStepsDo) {
  struct Case {
    const char* letters;
    int from;
    int loop_start;
    bool looping;
    int idle;  // from `from`
  };
  const Case cases[] = {
      {"abbbbbccccc", 2, 2, true, 4},     // a glow: b held for five frames
      {"abbbbbccccc", 8, 2, true, 3},     // within c's hold
      {"abbbbbccccc", 11, 2, true, 0},    // the last c, then b again
      {"abbbbbbbbbb", 5, 2, true, kAllFramesIdle},  // one picture round and round
      {"abcc", 3, 1, false, kAllFramesIdle},        // holds, then stops on the last
      {"abcc", 2, 1, false, 0},
      {"aaab", 1, 1, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " from " + std::to_string(c.from));
    Clip skipping(pictures(c.letters)), stepping(pictures(c.letters));
    for (Clip* clip : {&skipping, &stepping}) {
      clip->set_looping(c.looping);
      clip->set_loop_start(c.loop_start);
      clip->play_from(c.from);
    }
    EXPECT_EQ(skipping.idle_frames(), c.idle);
    const ClipFrame before = skipping.frame();
    const int steps = std::min(c.idle, 3 * skipping.total_frames() + 1);
    skipping.skip_frames(steps);
    for (int i = 0; i < steps; ++i) stepping.advance_frame();
    EXPECT_EQ(skipping.current_frame(), stepping.current_frame());
    EXPECT_EQ(skipping.playing(), stepping.playing());
    EXPECT_EQ(skipping.frame(), before);
  }
}

TEST(ClipTest, AClipThatCallsBackOnEveryStepIsNeverIdle) {
  Clip clip(pictures("abbbb"));
  clip.play_from(2);
  EXPECT_EQ(clip.idle_frames(), 3);
  clip.set_on_frame_shown([](int) {});
  EXPECT_EQ(clip.idle_frames(), 0);
  clip.stop();
  EXPECT_EQ(clip.idle_frames(), kAllFramesIdle);
}

// The answer is kept between steps; a loop changed while playing changes it.
TEST(ClipTest, IdleStepsFollowALoopChangedWhilePlaying) {
  Clip clip(pictures("abcc"));
  clip.play_from(3);
  EXPECT_EQ(clip.idle_frames(), 1);  // c once more, then a
  clip.set_loop_start(3);
  EXPECT_EQ(clip.idle_frames(), kAllFramesIdle);  // c and c round and round
  clip.set_loop_start(1);
  clip.set_looping(false);
  EXPECT_EQ(clip.idle_frames(), kAllFramesIdle);  // holds c, then stops
  clip.set_looping(true);
  EXPECT_EQ(clip.idle_frames(), 1);
}

// Clips that only play are stepped in tree order; one whose callback takes a
// later clip off the stage keeps that clip from being stepped in the same frame.
TEST(ClipTest, ACallbackThatRemovesALaterClipStopsItsStep) {
  struct Case {
    bool remover_calls_back;
    std::vector<int> frames_after;  // of the first, the remover, the last
  };
  for (const Case& c : {Case{false, {3, 3, 3}}, Case{true, {3, 3, 2}}}) {
    SCOPED_TRACE(c.remover_calls_back ? "with a callback" : "quiet");
    HeadlessStage h;
    auto first = std::make_shared<Clip>(frames(5));
    auto remover = std::make_shared<Clip>(frames(5));
    auto last = std::make_shared<Clip>(frames(5));
    for (auto& clip : {first, remover, last}) h.stage.add_child(clip);
    if (c.remover_calls_back)
      remover->set_on_frame_shown([&](int n) { if (n == 3) last->remove_from_parent(); });
    for (auto& clip : {first, remover, last}) clip->play_from(1);
    h.loop.advance(17);
    h.loop.advance(17);
    EXPECT_EQ((std::vector<int>{first->current_frame(), remover->current_frame(), last->current_frame()}),
              c.frames_after);
  }
}

}  // namespace
}  // namespace velmora::platform

/*
 * Drives loops on virtual time and checks when frames run, in what order they mix with timer ticks
 * and posted tasks, and when they cease. Callbacks append to a local list or counter while
 * advance() moves the clock, so results are exact numbers. The stage tests go through
 * HeadlessStage, where a change or a playing clip is what asks for frames. The last test runs one
 * scene on two loops, with and without idle-frame skipping, and compares their logs entry by
 * entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/headless_stage.h"
#include "platform/display/stage_painter.h"
#include "platform/loop/frame_subscription.h"
#include "platform/loop/timer.h"
#include "platform/loop/virtual_event_loop.h"

namespace velmora::platform {
namespace {

// Frame k falls at k * 1000 / fps rounded down, counted from the start rather than from the
// previous frame, so rounding does not add up. At 60 fps this gives 16, 33 and 50, and the 60th
// frame lands exactly on 1000.
TEST(FrameTest, FramesFallOnTheRateGrid) {
  struct Case {
    int fps;
    std::size_t frames_in_a_second;
    std::vector<TimeMs> first_three;
  };
  for (const Case& c : {Case{60, 60, {16, 33, 50}}, Case{30, 30, {33, 66, 100}}, Case{50, 50, {20, 40, 60}}}) {
    VirtualEventLoop loop({c.fps});
    std::vector<TimeMs> times;
    loop.add_frame_callback([&] { times.push_back(loop.now()); });
    loop.advance(1000);
    // Must stop the test on a mismatch, since the next line reads three entries from the front.
    ASSERT_EQ(times.size(), c.frames_in_a_second) << c.fps << " fps";
    EXPECT_EQ(std::vector<TimeMs>(times.begin(), times.begin() + 3), c.first_three) << c.fps << " fps";
    EXPECT_EQ(times.back(), 1000);
    EXPECT_EQ(loop.frame_count(), c.frames_in_a_second);
  }
}

// An idle stage must cost nothing: five seconds without a change add no frame to the count.
TEST(FrameTest, NoFramesWhileNothingWantsThem) {
  HeadlessStage h;
  h.loop.advance(100);  // the new stage paints once
  std::uint64_t after_first_paint = h.loop.frame_count();
  EXPECT_EQ(after_first_paint, 1u);
  h.loop.advance(5000);
  EXPECT_EQ(h.loop.frame_count(), after_first_paint);
  h.stage.add_child(std::make_shared<DisplayObject>());  // a change asks for one frame
  h.loop.advance(1000);
  EXPECT_EQ(h.loop.frame_count(), after_first_paint + 1);
}

// At 50 fps frames are 20 ms apart, the same as the timer's interval, so both fall due at 20 and
// at 40. The tick goes first so that the frame can show what it changed.
TEST(FrameTest, TicksDueWithAFrameRunFirst) {
  VirtualEventLoop loop({50});
  Timer timer(loop, 20);
  std::vector<std::string> order;
  timer.attach([&] { order.push_back("tick@" + std::to_string(loop.now())); });
  loop.add_frame_callback([&] { order.push_back("frame@" + std::to_string(loop.now())); });
  timer.start();
  loop.advance(40);
  EXPECT_EQ(order, (std::vector<std::string>{"tick@20", "frame@20", "tick@40", "frame@40"}));
}

TEST(FrameTest, ACallbackCountingTenFramesRemovesItself) {
  // The shape of a card flip: ten displayed frames, then done.
  VirtualEventLoop loop;
  int count = 0;
  TimeMs done_at = -1;
  // Declared empty first because the callback captures it by reference to cancel itself. The
  // cancel happens while its own callback is running, and the count staying at 10 shows that no
  // later frame calls it.
  FrameSubscription flip;
  flip = FrameSubscription(loop, [&] {
    if (++count == 10) {
      done_at = loop.now();
      flip.cancel();
    }
  });
  loop.advance(1000);
  EXPECT_EQ(count, 10);
  // The tenth frame at 60 fps: 10 * 1000 / 60 = 166.
  EXPECT_EQ(done_at, 166);
  EXPECT_FALSE(flip.active());
  EXPECT_EQ(loop.frame_callback_count(), 0u);
}

TEST(FrameTest, CallbackAddedDuringAFrameStartsOnTheNext) {
  VirtualEventLoop loop;
  std::vector<std::string> calls;
  bool added = false;
  loop.add_frame_callback([&] {
    calls.push_back("first");
    // Without the flag every frame would register one more callback.
    if (!added) {
      added = true;
      loop.add_frame_callback([&] { calls.push_back("second"); });
    }
  });
  // Long enough for the frames at 16 and 33. The second callback is registered during the first of
  // them and runs in the second, after the older one.
  loop.advance(34);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second"}));
}

TEST(FrameTest, SubscriptionEndsWithItsOwner) {
  VirtualEventLoop loop;
  int count = 0;
  {
    // Leaving the block destroys the subscription. The frames at 16, 33 and 50 were counted by
    // then; the next 50 ms add none.
    FrameSubscription sub(loop, [&] { ++count; });
    loop.advance(50);
  }
  loop.advance(50);
  EXPECT_EQ(count, 3);
}

TEST(FrameTest, PlayingClipKeepsFramesComingUntilItStops) {
  HeadlessStage h;
  // Five frames without any art: the clip's stepping alone has to keep the frames coming.
  auto frames = std::make_shared<const std::vector<ClipFrame>>(5);
  auto clip = std::make_shared<Clip>(frames);
  clip->set_looping(false);
  h.stage.add_child(clip);
  // Lets the stage's first paint pass before play starts.
  h.loop.advance(100);
  clip->play_from(1);
  h.loop.advance(1000);
  EXPECT_EQ(clip->current_frame(), 5);
  EXPECT_FALSE(clip->playing());
  std::uint64_t frames_then = h.loop.frame_count();
  h.loop.advance(1000);
  EXPECT_EQ(h.loop.frame_count(), frames_then);
}

TEST(FrameTest, TasksPostedFromOtherThreadsRunInOrderOnTheLoop) {
  VirtualEventLoop loop;
  std::vector<int> seen;
  std::thread::id loop_thread = std::this_thread::get_id();
  bool all_on_loop_thread = true;
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i)
      loop.post([&, i] {
        seen.push_back(i);
        all_on_loop_thread = all_on_loop_thread && std::this_thread::get_id() == loop_thread;
      });
  });
  // Once joined, all 100 tasks are queued, so advance(0) can run them without moving the clock.
  // The list needs no lock because tasks touch it only on the loop's thread.
  poster.join();
  loop.advance(0);
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(all_on_loop_thread);
}

// A turn glow holding each picture for five frames, a clip that plays once and
// stops, a timer that restarts the glow now and then, and tasks posted from
// ticks: everything a painter, a tick or a task sees must be the same whether
// the loop runs every frame or sleeps through the idle ones.
struct GlowScene {
  // Logs instead of drawing, and tells full paints from area paints, so a difference in the kind
  // of repaint shows up too.
  struct Recorder : StagePainter {
    GlowScene* scene = nullptr;
    void paint(const Stage&) override { scene->note("paint"); }
    void paint_area(const Stage&, const Rect&) override { scene->note("area"); }
  };

  // Ticks every 37 ms do not line up with the frame grid, so they land inside stretches that the
  // skipping loop would sleep through.
  explicit GlowScene(bool skip) : h(LoopSettings{.skip_idle_frames = skip}), timer(h.loop, 37) {
    std::vector<ClipFrame> glow_frames, once_frames;
    for (const char* art : {"idle", "b", "b", "b", "b", "b", "c", "c", "c", "c", "c", "d", "d", "d", "d", "d"})
      glow_frames.push_back({{{art, {0, 0, 10, 10}}}});
    for (const char* art : {"x", "x", "x", "y", "y", "y", "y", "z"}) once_frames.push_back({{{art, {20, 0, 10, 10}}}});
    glow = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(std::move(glow_frames)));
    once = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(std::move(once_frames)));
    once->set_looping(false);
    h.stage.add_child(glow);
    h.stage.add_child(once);
    painter.scene = this;
    h.stage.set_painter(&painter);
    timer.attach([this] { on_tick(); });
    timer.start();
    // Frame 1, "idle", stays outside the loop. The glow goes round frames 2 to 16: b in 2 to 6, c
    // in 7 to 11, d in 12 to 16.
    glow->set_loop_start(2);
    glow->play_from(2);
    once->play_from(1);
  }

  void on_tick() {
    note("tick");
    if (timer.current_count() % 7 == 0) glow->play_from(2);  // a new turn, within a held picture
    if (timer.current_count() % 5 == 0) h.loop.post([this] { note("task"); });
    if (timer.current_count() == 20) once->play_from(1);
  }

  // Each entry holds the time and both clips' frame numbers, so an event with the right name still
  // differs if it came late or saw a clip that had not caught up.
  void note(const char* what) {
    log.push_back(std::string(what) + "@" + std::to_string(h.loop.now()) + " glow " +
                  std::to_string(glow->current_frame()) + " once " + std::to_string(once->current_frame()));
  }

  // Declared before the timer because members are initialised in this order and the timer takes
  // the loop from it.
  HeadlessStage h;
  Recorder painter;
  Timer timer;
  std::shared_ptr<Clip> glow, once;
  std::vector<std::string> log;
};

TEST(FrameTest, SkippingIdleFramesChangesNothingAnyoneSees) {
  GlowScene every(false), skipping(true);
  for (GlowScene* scene : {&every, &skipping}) {
    // Uneven steps end before the first frame, on either side of later ones and within held
    // pictures, so the clips must also be up to date whenever an advance returns.
    for (TimeMs step : {1, 7, 16, 17, 50, 3, 200, 33, 34, 500, 1000, 9, 11}) {
      scene->h.loop.advance(step);
      scene->note("advanced");  // what a test looks at between advances
    }
  }
  // Equal lengths are required before indexing both logs together.
  ASSERT_EQ(skipping.log.size(), every.log.size());
  for (std::size_t i = 0; i < every.log.size(); ++i) ASSERT_EQ(skipping.log[i], every.log[i]) << "entry " << i;
  EXPECT_GT(every.log.size(), 100u);
  // The glow shows a new picture every fifth frame: about that many frames run.
  EXPECT_LT(skipping.h.loop.frame_count() * 3, every.h.loop.frame_count());
}

}  // namespace
}  // namespace velmora::platform

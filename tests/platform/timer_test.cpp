/*
 * Runs repeating timers and the start_once() helper on a virtual event loop, whose clock the tests
 * move with advance(), so tick times can be compared as exact numbers. The usual path is to attach
 * a handler, start the timer and advance the loop; the ticks that fall due run inside advance(),
 * and the handlers record loop.now() or the timer's count. Flight adds the pattern of a fixed run
 * of ticks that ends itself from inside its own handler. The rest covers stopping, resetting,
 * detaching, re-arming and destroying a timer, some of it in the middle of a tick.
 */
#include "platform/loop/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loop/one_shot.h"
#include "platform/loop/virtual_event_loop.h"

namespace velmora::platform {
namespace {

// A 20-tick flight on a shared timer, the way the game moves a card.
struct Flight {
  Flight(EventLoop& loop, TimeMs interval) : timer(loop, interval) {}
  void begin(std::vector<TimeMs>& times, EventLoop& loop) {
    // The handler keeps this, times and loop by reference, so all three must outlive the flight
    // and the Flight must not move. It can use id because ticks run later, from the loop, when
    // attach() has long returned.
    id = timer.attach([this, &times, &loop] {
      times.push_back(loop.now());
      // The count already includes the tick being handled, so it reads 20 on the twentieth call:
      // at interval 10 that is time 200.
      if (timer.current_count() == 20) {
        timer.stop();
        // stop() leaves the count at 20, so it is cleared here; the next user of the shared timer
        // then counts from 1 again.
        timer.reset();
        timer.detach(id);
      }
    });
    timer.start();
  }
  Timer timer;
  Timer::HandlerId id = 0;
};

TEST(TimerTest, OneShotUseRunsTheStepOnceAndLeavesTheTimerClean) {
  VirtualEventLoop loop;
  Timer timer(loop, 1500);
  std::vector<TimeMs> ran;
  start_once(timer, [&] { ran.push_back(loop.now()); });
  loop.advance(1499);
  EXPECT_TRUE(ran.empty());
  // Time reaches 11499, enough for six more periods of 1500, so a step that repeated would show up
  // in ran.
  loop.advance(10000);
  EXPECT_EQ(ran, std::vector<TimeMs>{1500});
  EXPECT_FALSE(timer.running());
  EXPECT_FALSE(timer.has_handlers());
}

TEST(TimerTest, OneShotStepCanReArmTheSameTimer) {
  // The chain of timed steps re-arms one shared timer from inside each step.
  VirtualEventLoop loop;
  Timer timer(loop, 250);
  std::vector<std::string> steps;
  start_once(timer, [&] {
    steps.push_back("first@" + std::to_string(loop.now()));
    // The interval changes before the timer is armed again, so the second step waits 200 from time
    // 250 and runs at 450. Clearing up after the first step must not take the newly attached one
    // with it.
    timer.set_interval(200);
    start_once(timer, [&] { steps.push_back("second@" + std::to_string(loop.now())); });
  });
  loop.advance(2000);
  EXPECT_EQ(steps, (std::vector<std::string>{"first@250", "second@450"}));
  EXPECT_FALSE(timer.has_handlers());
}

TEST(TimerTest, TwentyTickFlightsLandOnTheirLastTick) {
  struct Case {
    TimeMs interval;
    TimeMs lands_at;
  };
  for (const Case c : {Case{10, 200}, Case{20, 400}}) {
    VirtualEventLoop loop;
    Flight flight(loop, c.interval);
    std::vector<TimeMs> times;
    flight.begin(times, loop);
    loop.advance(5000);
    // This must stop the test on a mismatch, since front() and back() below need a filled vector.
    ASSERT_EQ(times.size(), 20u) << "interval " << c.interval;
    EXPECT_EQ(times.front(), c.interval);
    EXPECT_EQ(times.back(), c.lands_at);
    EXPECT_EQ(flight.timer.current_count(), 0);  // reset after landing
  }
}

TEST(TimerTest, StopAndResetMidFlight) {
  struct Case {
    std::string name;
    bool reset;
    int count_after_stop;
    // Both cases resume at 170: the clock stands at 75 + 85 = 160 and a whole period of 10
    // follows. The 5 ms already waited since the tick at 70 are not carried over.
    TimeMs resume_first_tick;
  };
  for (const Case& c : {Case{"stop keeps the count", false, 7, 170}, Case{"reset clears it", true, 0, 170}}) {
    VirtualEventLoop loop;
    Timer timer(loop, 10);
    std::vector<TimeMs> ticks;
    timer.attach([&] { ticks.push_back(loop.now()); });
    timer.start();
    loop.advance(75);  // ticks at 10..70
    c.reset ? timer.reset() : timer.stop();
    EXPECT_EQ(timer.current_count(), c.count_after_stop) << c.name;
    loop.advance(85);  // nothing while stopped
    EXPECT_EQ(ticks.size(), 7u) << c.name;
    timer.start();  // a fresh period from now (160)
    loop.advance(10);
    EXPECT_EQ(ticks.back(), c.resume_first_tick) << c.name;
    EXPECT_EQ(timer.current_count(), c.count_after_stop + 1) << c.name;
  }
}

TEST(TimerTest, FlightStoppedOrResetMidwayLandsOnItsTwentiethCountedTick) {
  // Stopping keeps the flight's progress; resetting starts it over.
  struct Case {
    std::string name;
    bool reset;
    std::size_t ticks;
    TimeMs lands_at;
  };
  // At 175 the stopped flight has 7 ticks counted and needs 13 more, landing at 305 with 20 in
  // all. The reset one needs 20 more, landing at 375 with 27 recorded.
  for (const Case& c : {Case{"stopped", false, 20, 175 + 13 * 10}, Case{"reset", true, 27, 175 + 20 * 10}}) {
    VirtualEventLoop loop;
    Flight flight(loop, 10);
    std::vector<TimeMs> times;
    flight.begin(times, loop);
    loop.advance(75);  // 7 steps flown
    c.reset ? flight.timer.reset() : flight.timer.stop();
    loop.advance(100);
    EXPECT_EQ(times.size(), 7u) << c.name;
    flight.timer.start();
    loop.advance(5000);
    ASSERT_EQ(times.size(), c.ticks) << c.name;
    EXPECT_EQ(times.back(), c.lands_at) << c.name;
    EXPECT_FALSE(flight.timer.running()) << c.name;
    EXPECT_FALSE(flight.timer.has_handlers()) << c.name;
  }
}

TEST(TimerTest, OneShotCancelledBeforeItsTickNeverRuns) {
  VirtualEventLoop loop;
  Timer timer(loop, 1500);
  std::vector<std::string> ran;
  Timer::HandlerId id = start_once(timer, [&] { ran.push_back("cancelled"); });
  loop.advance(1000);
  timer.stop();
  // stop() alone leaves the handler attached, and the start_once() below would then run the
  // cancelled step as well.
  timer.detach(id);
  loop.advance(2000);
  EXPECT_TRUE(ran.empty());
  // The clock is at 3000 here, so a full 1500 gives 4500; the 1000 ms waited before the cancel do
  // not count.
  start_once(timer, [&] { ran.push_back("next@" + std::to_string(loop.now())); });
  loop.advance(5000);
  EXPECT_EQ(ran, std::vector<std::string>{"next@4500"});
}

TEST(TimerTest, HandlersAttachedOrDetachedDuringATick) {
  VirtualEventLoop loop;
  Timer timer(loop, 10);
  std::vector<std::string> calls;
  // The first handler captures this by reference and reads it on the second tick, after the line
  // below has filled it in.
  Timer::HandlerId second = 0;
  timer.attach([&] {
    calls.push_back("a" + std::to_string(timer.current_count()));
    if (timer.current_count() == 1) timer.attach([&] { calls.push_back("late"); });
    if (timer.current_count() == 2) timer.detach(second);
  });
  second = timer.attach([&] { calls.push_back("b" + std::to_string(timer.current_count())); });
  timer.start();
  loop.advance(30);
  // "late" joins from the second tick; "b" is detached before its turn in the second.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "late", "a3", "late"}));
}

TEST(TimerTest, TicksOfSeveralTimersRunInTimeOrderThenStartOrder) {
  VirtualEventLoop loop;
  Timer slow(loop, 30), fast(loop, 20), twin(loop, 20);
  std::vector<std::string> order;
  slow.attach([&] { order.push_back("slow@" + std::to_string(loop.now())); });
  fast.attach([&] { order.push_back("fast@" + std::to_string(loop.now())); });
  twin.attach([&] { order.push_back("twin@" + std::to_string(loop.now())); });
  slow.start();
  fast.start();
  twin.start();
  // At 60 all three are due together and slow comes first, as it was started first, although fast
  // and twin have ticked more often.
  loop.advance(60);
  EXPECT_EQ(order, (std::vector<std::string>{"fast@20", "twin@20", "slow@30", "fast@40", "twin@40",
                                             "slow@60", "fast@60", "twin@60"}));
}

TEST(TimerTest, TimerDestroyedInsideItsOwnHandler) {
  VirtualEventLoop loop;
  auto timer = std::make_unique<Timer>(loop, 10);
  int ticks = 0;
  timer->attach([&] {
    ++ticks;
    // This is the unique_ptr's reset(), which destroys the Timer while its handler is still
    // running, so nothing after it may use the timer. The remaining time up to 100 must bring no
    // further tick.
    timer.reset();  // the owner drops it mid-tick
  });
  timer->start();
  loop.advance(100);
  EXPECT_EQ(ticks, 1);
}

TEST(TimerTest, StartWhileRunningKeepsTheSchedule) {
  VirtualEventLoop loop;
  Timer timer(loop, 10);
  std::vector<TimeMs> ticks;
  timer.attach([&] { ticks.push_back(loop.now()); });
  timer.start();
  loop.advance(5);
  // A start that began a new period here would move the ticks to 15 and 25; they stay at 10 and
  // 20.
  timer.start();
  loop.advance(20);
  EXPECT_EQ(ticks, (std::vector<TimeMs>{10, 20}));
}

}  // namespace
}  // namespace velmora::platform

/*
 * Runs a real event loop on the test's thread and ends it with quit() from inside a callback, once
 * from a timer and once from a task posted by another thread.
 */
#include "platform/loop/real_event_loop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/loop/one_shot.h"
#include "platform/loop/timer.h"

namespace velmora::platform {
namespace {

TEST(RealLoopTest, RunsTicksInOrderAndQuitsFromAHandler) {
  RealEventLoop loop;
  Timer fast(loop, 5), slow(loop, 30);
  std::vector<char> order;
  fast.attach([&] { order.push_back('f'); });
  start_once(slow, [&] {
    order.push_back('s');
    loop.quit();
  });
  fast.start();
  loop.run();
  ASSERT_FALSE(order.empty());
  // The slow handler quits the loop, so no fast tick may follow it.
  EXPECT_EQ(order.back(), 's');
  EXPECT_GE(fast.current_count(), 1);
}

TEST(RealLoopTest, ASleepingLoopWakesForAPostedTask) {
  RealEventLoop loop;  // nothing scheduled: it sleeps until woken
  bool ran = false;
  std::thread poster([&] {
    loop.post([&] {
      ran = true;
      loop.quit();
    });
  });
  loop.run();
  poster.join();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace velmora::platform

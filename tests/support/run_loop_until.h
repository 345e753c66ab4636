#pragma once
// Runs a real event loop until a condition holds, checked every few ms. A
// guard ends the run after 10 s so a hung test fails instead of blocking.

#include <functional>

#include "platform/loop/one_shot.h"
#include "platform/loop/real_event_loop.h"
#include "platform/loop/timer.h"

namespace velmora::testing {

inline bool run_loop_until(platform::RealEventLoop& loop, const std::function<bool()>& done) {
  platform::Timer poll(loop, 5), guard(loop, 10000);
  poll.attach([&] {
    if (done()) loop.quit();
  });
  platform::start_once(guard, [&] { loop.quit(); });
  poll.start();
  loop.run();
  return done();
}

}  // namespace velmora::testing

#pragma once
// An event loop on a clock that only moves when a test says so: advance(ms)
// fires every due tick and frame in time order, deterministically.
#include "platform/loop/event_loop.h"

namespace velmora::platform {

class VirtualEventLoop : public EventLoop {
 public:
  explicit VirtualEventLoop(LoopSettings settings = {});

  TimeMs now() const override { return now_; }
  // Moves the clock by `ms`, running posted tasks, ticks and frames on the way.
  void advance(TimeMs ms);
  // Runs posted tasks and whatever is due now, without moving the clock.
  void run_ready();

 protected:
  void on_time_reached(TimeMs time) override { now_ = time; }

 private:
  TimeMs now_ = 0;
};

}  // namespace velmora::platform

#pragma once
// How a real loop sleeps: a window backend waits on its event queue (and hands
// input to the stage); without one, a condition variable does.
#include "platform/loop/time_ms.h"

namespace velmora::platform {

class EventWaiter {
 public:
  virtual ~EventWaiter() = default;
  // Sleeps up to timeout_ms (negative: until woken), delivering any input that
  // arrives. Returns early when woken.
  virtual void wait(TimeMs timeout_ms) = 0;
  // Thread-safe: ends the current or next wait.
  virtual void wake() = 0;
};

}  // namespace velmora::platform

#pragma once
// The plain waiter of a real loop with no window: sleeps on a condition variable.
#include <condition_variable>
#include <mutex>

#include "platform/loop/event_waiter.h"

namespace velmora::platform {

class ConditionWaiter : public EventWaiter {
 public:
  void wait(TimeMs timeout_ms) override;
  void wake() override;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool woken_ = false;
};

}  // namespace velmora::platform

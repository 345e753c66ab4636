/*
 * Sleeps until a flag set under the mutex is seen, so a wake() that comes before wait() is not
 * lost.
 */
#include "platform/loop/condition_waiter.h"

#include <chrono>

namespace velmora::platform {

void ConditionWaiter::wait(TimeMs timeout_ms) {
  std::unique_lock lock(mutex_);
  if (timeout_ms < 0) {
    cv_.wait(lock, [this] { return woken_; });
  } else {
    cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return woken_; });
  }
  // Uses up the wake; several before one wait count once.
  woken_ = false;
}

void ConditionWaiter::wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  cv_.notify_one();
}

}  // namespace velmora::platform

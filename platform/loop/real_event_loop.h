#pragma once
// The event loop on the wall clock: run() sleeps until the next tick, frame or
// input (no busy wait) and returns after quit().
#include <atomic>
#include <chrono>
#include <memory>

#include "platform/loop/event_loop.h"
#include "platform/loop/event_waiter.h"

namespace velmora::platform {

class RealEventLoop : public EventLoop {
 public:
  explicit RealEventLoop(LoopSettings settings = {});
  ~RealEventLoop() override;

  TimeMs now() const override;
  // The backend that waits for input; null restores the plain waiter. The
  // waiter must outlive its use by the loop.
  void set_waiter(EventWaiter* waiter);
  // Runs until quit(); ticks and frames keep their schedule.
  void run();
  // Thread-safe.
  void quit();

 protected:
  void wake() override;

 private:
  EventWaiter& waiter();
  // A wait of `loop_ms` on this loop's clock, in wall-clock ms.
  TimeMs wall_ms(TimeMs loop_ms) const;
  double time_scale_;
  std::chrono::steady_clock::time_point origin_;
  std::unique_ptr<EventWaiter> plain_waiter_;
  std::atomic<EventWaiter*> waiter_{nullptr};
  std::atomic<bool> quit_{false};
};

}  // namespace velmora::platform

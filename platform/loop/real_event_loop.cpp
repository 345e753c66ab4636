/*
 * Drives the base loop from a steady clock that can be scaled to run faster or slower than real
 * time. Each pass of run() drains posted tasks, runs due ticks and frames, then sleeps in the
 * current waiter until the next due time or a wake. Quitting sets an atomic flag first and wakes
 * the waiter second, so a sleeping loop finds the flag set.
 */
#include "platform/loop/real_event_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/condition_waiter.h"

namespace velmora::platform {

namespace {
// Ticks and frames run back to back at most this many times before input is polled.
constexpr int kMaxRunsBetweenPolls = 64;

// Nobody watching the wall clock can tell a skipped idle frame from a shown one.
LoopSettings skipping_idle_frames(LoopSettings settings) {
  settings.skip_idle_frames = true;
  return settings;
}
}  // namespace

// A scale of zero or less becomes 1, which also keeps wall_ms() from dividing by zero.
RealEventLoop::RealEventLoop(LoopSettings settings)
    : EventLoop(skipping_idle_frames(settings)),
      time_scale_(settings.time_scale > 0 ? settings.time_scale : 1),
      origin_(std::chrono::steady_clock::now()),
      plain_waiter_(std::make_unique<ConditionWaiter>()) {}

RealEventLoop::~RealEventLoop() = default;

TimeMs RealEventLoop::now() const {
  using namespace std::chrono;
  const auto elapsed = steady_clock::now() - origin_;
  if (time_scale_ == 1) return duration_cast<milliseconds>(elapsed).count();
  return static_cast<TimeMs>(duration<double, std::milli>(elapsed).count() * time_scale_);
}

TimeMs RealEventLoop::wall_ms(TimeMs loop_ms) const {
  if (time_scale_ == 1) return loop_ms;
  // Rounded up so the sleep does not end before the due time: at scale 3, 10 loop ms are 3.33 wall
  // ms, so 4.
  return static_cast<TimeMs>(std::ceil(static_cast<double>(loop_ms) / time_scale_));
}

void RealEventLoop::set_waiter(EventWaiter* waiter) { waiter_ = waiter; }

EventWaiter& RealEventLoop::waiter() {
  EventWaiter* w = waiter_.load();
  return w ? *w : *plain_waiter_;
}

void RealEventLoop::run() {
  quit_ = false;
  while (!quit_) {
    run_posted();
    int runs = 0;
    while (!quit_ && runs < kMaxRunsBetweenPolls && run_one_due(now())) {
      ++runs;
      run_posted();
    }
    if (quit_) break;
    std::optional<TimeMs> due = next_due();
    // An overdue item is clamped to 0, because -1 stands for nothing scheduled.
    TimeMs timeout = due ? std::max<TimeMs>(0, wall_ms(*due - now())) : -1;
    // After a burst of 64 runs more work may be due, so input is polled without sleeping.
    if (has_posted() || runs == kMaxRunsBetweenPolls) timeout = 0;
    waiter().wait(timeout);
  }
}

void RealEventLoop::quit() {
  quit_ = true;
  wake();
}

void RealEventLoop::wake() { waiter().wake(); }

}  // namespace velmora::platform

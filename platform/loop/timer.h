#pragma once
// A repeating timer with an interval in ms: start, stop, reset, attach and
// detach handlers. Every timed step of the app is built on these; a one-shot
// delay is a repeating timer whose handler stops and detaches itself (see
// one_shot.h). Ticks keep their schedule: tick n falls at start + n * interval.
// The timer may be destroyed inside its own handler.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/loop/time_ms.h"

namespace velmora::platform {

class EventLoop;

namespace detail {
struct TimerCore;
}

class Timer {
 public:
  using HandlerId = std::uint64_t;

  Timer(EventLoop& loop, TimeMs interval_ms);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // First tick one interval from now; no effect while running.
  void start();
  // No more ticks until the next start; the tick count is kept.
  void stop();
  // Stops and sets the tick count back to 0.
  void reset();
  bool running() const;
  // Ticks since the last reset.
  int current_count() const;
  TimeMs interval() const;
  // A running timer restarts its period from now.
  void set_interval(TimeMs interval_ms);

  // Handlers run in attach order on every tick. One attached during a tick
  // first runs on the next tick; one detached during a tick does not run again.
  HandlerId attach(std::function<void()> handler);
  void detach(HandlerId id);
  void detach_all();
  bool has_handlers() const;

 private:
  std::shared_ptr<detail::TimerCore> core_;
};

}  // namespace velmora::platform

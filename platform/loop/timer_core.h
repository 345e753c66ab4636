#pragma once
// The shared state of a Timer; the loop's queue holds it weakly, so a timer
// can go away with ticks still queued.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/loop/time_ms.h"

namespace velmora::platform {
class EventLoop;
}

namespace velmora::platform::detail {

struct TimerCore {
  struct Handler {
    std::uint64_t id;
    std::function<void()> callback;
  };
  EventLoop* loop = nullptr;
  TimeMs interval = 0;
  bool running = false;
  int count = 0;
  // Bumped by every stop and start: queued ticks of an older generation are void.
  std::uint64_t generation = 0;
  std::vector<Handler> handlers;
  std::uint64_t next_handler_id = 1;
};

}  // namespace velmora::platform::detail

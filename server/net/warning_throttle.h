#pragma once
// Keeps a warning that can repeat very fast (a failing accept) to one log
// line per interval, with how many times it happened since the last line.
// Not thread-safe: use it from one strand.

#include <chrono>
#include <cstdint>
#include <optional>

namespace velmora::net {

class WarningThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit WarningThrottle(Clock::duration interval) : interval_(interval) {}

  // Counts one occurrence; gives the count to log now, or nothing to stay quiet.
  std::optional<std::uint64_t> note(Clock::time_point now) {
    ++pending_;
    if (logged_once_ && now - last_ < interval_) return std::nullopt;
    logged_once_ = true;
    last_ = now;
    const auto count = pending_;
    pending_ = 0;
    return count;
  }

 private:
  Clock::duration interval_;
  Clock::time_point last_{};
  bool logged_once_ = false;
  std::uint64_t pending_ = 0;
};

}  // namespace velmora::net

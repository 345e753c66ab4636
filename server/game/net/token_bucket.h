#pragma once
// A per-connection request budget: `burst` requests at once, refilled at
// `rate` a second. The caller passes the time so tests can drive it.

#include <algorithm>
#include <chrono>

namespace velmora::server::game {

class TokenBucket {
 public:
  using Clock = std::chrono::steady_clock;
  TokenBucket(double rate, double burst, Clock::time_point now)
      : rate_(rate), burst_(burst), tokens_(burst), last_(now) {}

  // Takes one request's token; false when the budget is spent.
  bool take(Clock::time_point now) {
    std::chrono::duration<double> elapsed = now - last_;
    last_ = now;
    tokens_ = std::min(burst_, tokens_ + elapsed.count() * rate_);
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  double rate_, burst_, tokens_;
  Clock::time_point last_;
};

}  // namespace velmora::server::game

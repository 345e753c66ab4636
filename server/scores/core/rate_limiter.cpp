/*
 * Limits each player with a token bucket that is topped up only when looked at, from the time
 * since the last call.
 */
#include "server/scores/core/rate_limiter.h"

#include <algorithm>

namespace velmora::scores {
namespace {
constexpr std::size_t kForgetAbove = 100000;
}

double RateLimiter::refill(const Bucket& bucket, std::int64_t now_ms) const {
  // A clock that steps back counts as no time passed; at 6 per minute, 10000 ms add one token.
  const double elapsed_minutes = static_cast<double>(std::max<std::int64_t>(0, now_ms - bucket.at_ms)) / 60000.0;
  return std::min(burst_, bucket.tokens + elapsed_minutes * per_minute_);
}

void RateLimiter::forget_full(std::int64_t now_ms) {
  // A full bucket acts just like a new one, so dropping it changes no answer.
  std::erase_if(buckets_, [&](const auto& entry) { return refill(entry.second, now_ms) >= burst_; });
}

bool RateLimiter::allow(const std::string& who, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kForgetAbove) forget_full(now_ms);
  auto [found, fresh] = buckets_.try_emplace(who, Bucket{burst_, now_ms});
  Bucket& bucket = found->second;
  bucket.tokens = fresh ? burst_ : refill(bucket, now_ms);
  bucket.at_ms = now_ms;
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

void RateLimiter::retune(double per_minute, double burst) {
  std::lock_guard lock(mutex_);
  per_minute_ = per_minute;
  burst_ = burst;
}

}  // namespace velmora::scores

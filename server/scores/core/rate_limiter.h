#pragma once
// A token bucket per player for win submissions: `burst` at once, then one
// more every 60 / `per_minute` seconds. Buckets that have refilled are
// forgotten when the table grows, so memory stays bounded by recent players.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmora::scores {

class RateLimiter {
 public:
  RateLimiter(double per_minute, double burst) : per_minute_(per_minute), burst_(burst) {}
  // Takes one token for `who` at `now_ms`; false when none is left.
  bool allow(const std::string& who, std::int64_t now_ms);
  // New limits from a reload; buckets refill at the new pace from now on.
  void retune(double per_minute, double burst);

 private:
  struct Bucket {
    double tokens = 0;
    std::int64_t at_ms = 0;
  };
  double refill(const Bucket& bucket, std::int64_t now_ms) const;
  void forget_full(std::int64_t now_ms);

  double per_minute_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace velmora::scores

/*
 * Holds each due time twice, in queue_ sorted by time and in due_ by key, so that set() can find
 * the old entry to remove; both must change together.
 */
#include "server/game/core/timer_queue.h"

namespace velmora::server::game {

void TimerQueue::set(TimerKey key, std::optional<TimeMs> at) {
  const std::uint64_t k = packed(key);
  if (auto it = due_.find(k); it != due_.end()) {
    queue_.erase({it->second, key});
    due_.erase(it);
  }
  if (!at) return;
  queue_.insert({*at, key});
  due_.emplace(k, *at);
}

std::optional<TimeMs> TimerQueue::next() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first;
}

std::vector<TimerKey> TimerQueue::take_due(TimeMs now) {
  std::vector<TimerKey> due;
  while (!queue_.empty() && queue_.begin()->first <= now) {
    due.push_back(queue_.begin()->second);
    // Gone from both containers, so the caller may set the key again at once.
    due_.erase(packed(queue_.begin()->second));
    queue_.erase(queue_.begin());
  }
  return due;
}

}  // namespace velmora::server::game

#include "server/game/core/timer_queue.h"

namespace velmora::server::game {

// Moved deadlines reuse their tree node and map entry: a game moves its
// deadline on every move, and a free and an allocation each time add up.
void TimerQueue::set(TimerKey key, std::optional<TimeMs> at) {
  const std::uint64_t k = packed(key);
  auto it = due_.find(k);
  if (it == due_.end()) {
    if (!at) return;
    queue_.insert({*at, key});
    due_.emplace(k, *at);
    return;
  }
  if (at == it->second) return;
  auto node = queue_.extract({it->second, key});
  if (!at) {
    due_.erase(it);
    return;
  }
  node.value().first = *at;
  queue_.insert(std::move(node));
  it->second = *at;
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

/*
 * Keeps one watchdog thread over a map of armed deadlines. A Deadline adds its entry and wakes the
 * thread, its destructor takes the entry out, and the thread shuts the socket of an entry whose
 * time has passed. One mutex guards the map and the stop flag, so disarming waits out a shutdown
 * in progress.
 */
#include "server/scores/store/query_deadlines.h"

#include <sys/socket.h>

namespace velmora::scores {

// The thread starts at once and uses the other members, so watchdog_ has to stay the last one
// declared.
QueryDeadlines::QueryDeadlines() : watchdog_([this] { run(); }) {}

QueryDeadlines::~QueryDeadlines() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  watchdog_.join();
}

QueryDeadlines::Deadline::Deadline(QueryDeadlines& owner, int socket, std::chrono::milliseconds limit,
                                   bool& expired)
    : owner_(owner) {
  {
    std::lock_guard lock(owner_.mutex_);
    id_ = owner_.next_id_++;
    owner_.armed_[id_] = {std::chrono::steady_clock::now() + limit, socket, &expired};
  }
  owner_.changed_.notify_all();
}

// No wake-up is needed here: at worst the thread wakes at the old time, finds nothing due and
// sleeps again.
QueryDeadlines::Deadline::~Deadline() {
  std::lock_guard lock(owner_.mutex_);
  owner_.armed_.erase(id_);
}

void QueryDeadlines::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    auto soonest = std::chrono::steady_clock::time_point::max();
    const auto now = std::chrono::steady_clock::now();
    for (auto it = armed_.begin(); it != armed_.end();) {
      if (it->second.at > now) {
        soonest = std::min(soonest, it->second.at);
        ++it;
        continue;
      }
      // Under the lock: the exchange cannot end and close the socket meanwhile.
      ::shutdown(it->second.socket, SHUT_RDWR);
      *it->second.expired = true;
      it = armed_.erase(it);
    }
    if (soonest == std::chrono::steady_clock::time_point::max()) changed_.wait(lock);
    else changed_.wait_until(lock, soonest);
  }
}

}  // namespace velmora::scores

#pragma once
// Sends what waits in the result outbox until the score server acknowledges
// it: on a worker thread, earliest next attempt first, retrying a failed post
// after a delay that doubles from `first_retry_ms` up to `max_retry_ms`. A
// report older than `give_up_after_ms` is dropped at its next failure, with
// a log line that says so. On stop, reports due then get one last try within
// a bounded time; the rest wait on the disk for the next start.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/game/net/result_outbox.h"
#include "server/game/net/result_post.h"

namespace velmora::server::game {

struct RetrySettings {
  std::int64_t first_retry_ms = 1'000;
  std::int64_t max_retry_ms = 300'000;
  std::int64_t give_up_after_ms = 7LL * 24 * 3600 * 1000;  // a week
  std::int64_t post_timeout_ms = 5'000;
  std::int64_t last_pass_ms = 3'000;  // spent on reports due at stop
  // An outbox other processes add to (a cluster's) is looked at again at
  // least this often; 0: an empty one only when this process adds a report.
  std::int64_t idle_poll_ms = 0;
};

// The wait before the next post after `attempts` failed ones (1 or more).
std::int64_t retry_delay_ms(int attempts, const RetrySettings& settings);

using ResultPoster = std::function<PostOutcome(const std::string& form)>;
using WallClockMs = std::function<std::int64_t()>;

class ResultSender {
 public:
  ResultSender(ResultOutbox& outbox, ResultPoster post, RetrySettings settings, WallClockMs clock);
  ~ResultSender();  // the last pass, then the thread ends
  ResultSender(const ResultSender&) = delete;
  ResultSender& operator=(const ResultSender&) = delete;

  // A report was added: look again now.
  void poke();

 private:
  void run();
  void last_pass();
  // False when the outbox could not be written afterwards.
  bool attempt(const PendingResult& result);
  bool failed(const PendingResult& result, int attempts, const std::string& reason);

  ResultOutbox& outbox_;
  ResultPoster post_;
  RetrySettings settings_;
  WallClockMs clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool poked_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace velmora::server::game

#pragma once
// Client-side deadlines for database exchanges. A database that stops
// answering (paused, or its host gone) never lets a blocking call return,
// and its own statement timeout cannot fire then; so a watchdog thread shuts
// the socket of an exchange that outlives its deadline, and the blocked call
// fails at once as a lost connection.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace velmora::scores {

class QueryDeadlines {
 public:
  QueryDeadlines();
  ~QueryDeadlines();
  QueryDeadlines(const QueryDeadlines&) = delete;
  QueryDeadlines& operator=(const QueryDeadlines&) = delete;

  // Armed for one exchange on `socket`; disarmed when it goes, always before
  // the socket may close. `expired` is set when the watchdog shut the socket.
  class Deadline {
   public:
    Deadline(QueryDeadlines& owner, int socket, std::chrono::milliseconds limit, bool& expired);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

   private:
    QueryDeadlines& owner_;
    std::uint64_t id_;
  };

 private:
  struct Armed {
    std::chrono::steady_clock::time_point at;
    int socket;
    bool* expired;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::uint64_t, Armed> armed_;
  std::uint64_t next_id_ = 1;
  bool stopping_ = false;
  std::thread watchdog_;
};

}  // namespace velmora::scores

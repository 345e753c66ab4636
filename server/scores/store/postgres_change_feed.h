#pragma once
// Keeps several score processes on one PostgreSQL database coherent: every
// write that changes a list or a place sends a notification on the channel
// "escoba_scores" in its own transaction (so it is heard only once it is
// committed), and each process listens on a connection of its own and hands
// each notification to its caches. After a lost connection it listens again
// and says that changes may have been missed.
//
// Payloads, one change each, led by the writing process's origin (random,
// made at start), so a process skips its own:
//   ORIGIN count KIND WINS REACHED ACCOUNT KEY   (KIND the kind's number 1..5)
//   ORIGIN details ACCOUNT KEY
//   ORIGIN deleted ACCOUNT KEY

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/scores/core/score_store.h"


namespace velmora::scores {

inline constexpr const char* kChangeChannel = "escoba_scores";

std::string change_payload(const std::string& origin, const StoreChange& change);
// The change, and in `origin` who wrote it; nothing when not understood.
std::optional<StoreChange> parse_change(const std::string& payload, std::string& origin);

class PostgresChangeFeed {
 public:
  explicit PostgresChangeFeed(std::string url);
  const std::string& origin() const { return origin_; }
  ~PostgresChangeFeed();

  // Listens before it returns, so no change committed after is missed;
  // false with `error` set when the first connection fails.
  bool start(ChangeHandler handler, std::string& error);
  void stop();

 private:
  struct Listening;
  std::unique_ptr<Listening> listen();  // throws when it cannot connect
  void run(std::unique_ptr<Listening> listening);
  void deliver(const StoreChange& change);

  std::string url_;
  std::string origin_;
  std::mutex handler_mutex_;
  ChangeHandler handler_;
  std::atomic<bool> stopping_{false};
  std::thread listener_;
};

}  // namespace velmora::scores

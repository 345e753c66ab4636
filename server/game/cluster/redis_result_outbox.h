#pragma once
// The result outbox of a cluster: every node's results wait in the same
// Redis, so whichever node is alive sends what a node that died still owed.
// A node takes the report it is about to post for a while (a claim), so two
// nodes do not post one report at once; a claim left by a node that died
// runs out and another node posts it (the score server counts a game once
// by its Idempotency-Key). Durable as Redis is (the append-only file).
//
// A blocking hiredis connection of its own behind a mutex, with short time
// limits: add() runs on the io thread, like the SQLite outbox's. While
// Redis cannot be reached, add() keeps the report in memory and the
// sender's thread writes it once Redis answers again; only the sender's
// thread connects, so the io thread never waits on a connect.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/game/cluster/redis_address.h"
#include "server/game/cluster/redis_reply.h"
#include "server/game/net/result_outbox.h"

struct redisContext;

namespace velmora::server::game {

class RedisResultOutbox final : public ResultOutbox {
 public:
  using WallClockMs = std::function<std::int64_t()>;
  // `claim_ms`: how long a report being posted is left to the node posting
  // it (longer than a post may take).
  RedisResultOutbox(RedisAddress address, std::int64_t claim_ms, WallClockMs clock);
  ~RedisResultOutbox() override;
  RedisResultOutbox(const RedisResultOutbox&) = delete;
  RedisResultOutbox& operator=(const RedisResultOutbox&) = delete;

  bool add(const PendingResult& result, std::string& error) override;
  // Claims the first report when it is due.
  std::optional<PendingResult> next() override;
  bool retry_later(const std::string& game_id, int attempts, std::int64_t next_attempt_ms) override;
  bool remove(const std::string& game_id) override;
  OutboxDepth depth() override;

 private:
  // Under the mutex. Connects first when `may_connect`; an error reply when
  // Redis cannot be reached.
  RedisReply call(const std::vector<std::string>& args, bool may_connect);
  bool connect();
  bool store(const PendingResult& result, bool may_connect, std::string& error);
  void store_held();

  RedisAddress address_;
  std::int64_t claim_ms_;
  WallClockMs clock_;
  std::mutex mutex_;
  redisContext* context_ = nullptr;
  std::deque<PendingResult> held_;  // added while Redis was away
};

// Keys, for the docs and the tests.
std::string outbox_result_key(const std::string& game_id);
inline constexpr const char* kOutboxDue = "escoba:outbox:due";
inline constexpr const char* kOutboxCreated = "escoba:outbox:created";

}  // namespace velmora::server::game

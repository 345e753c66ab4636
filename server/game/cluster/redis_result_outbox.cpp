/*
 * Keeps results waiting to be posted in Redis: a hash for each game and two sorted sets of game
 * ids, one scored by next attempt, the other by creation time. add() writes a result there or puts
 * it in held_; next() first moves held_ to Redis, then claims the earliest result if it is due.
 * After that, retry_later() sets a new attempt time or remove() deletes the result. The changes
 * are Lua scripts, which Redis runs as one step each, so nodes cannot interleave inside them. The
 * mutex guards the connection and held_.
 */
#include "server/game/cluster/redis_result_outbox.h"

#include <hiredis/hiredis.h>
#include <spdlog/spdlog.h>

namespace velmora::server::game {

namespace {

// Seconds, then microseconds: 0.3 s to connect, and 0.5 s for a command to wait on the socket.
constexpr timeval kConnectLimit{0, 300'000};
constexpr timeval kCommandLimit{0, 500'000};

// KEYS result, due, created; ARGV game, form, created, attempts, next
// attempt. One already kept under the game id stays as it is.
constexpr const char* kAdd = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return 0 end
redis.call('HSET', KEYS[1], 'form', ARGV[2], 'created', ARGV[3], 'attempts', ARGV[4])
redis.call('ZADD', KEYS[2], ARGV[5], ARGV[1])
redis.call('ZADD', KEYS[3], ARGV[3], ARGV[1])
return 1
)";

// KEYS due, result; ARGV game, now, claim ms. The report and its next
// attempt as it was; one due is claimed (its next attempt moves past the
// post), by one node only, since the script checks it is still due.
constexpr const char* kClaim = R"(
local at = redis.call('ZSCORE', KEYS[1], ARGV[1])
if not at then return false end
local r = redis.call('HMGET', KEYS[2], 'form', 'created', 'attempts')
if not r[1] then
  redis.call('ZREM', KEYS[1], ARGV[1])
  return false
end
if tonumber(at) <= tonumber(ARGV[2]) then
  redis.call('ZADD', KEYS[1], tonumber(ARGV[2]) + tonumber(ARGV[3]), ARGV[1])
end
return {r[1], r[2], r[3], at}
)";

// KEYS result, due; ARGV game, attempts, next attempt.
constexpr const char* kRetry = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
redis.call('HSET', KEYS[1], 'attempts', ARGV[2])
redis.call('ZADD', KEYS[2], ARGV[3], ARGV[1])
return 1
)";

// KEYS result, due, created; ARGV game.
constexpr const char* kRemove = R"(
redis.call('DEL', KEYS[1])
redis.call('ZREM', KEYS[2], ARGV[1])
redis.call('ZREM', KEYS[3], ARGV[1])
return 1
)";

// Scores and hash fields come back as text, and Redis keeps scores as doubles, hence stod; wall
// clock milliseconds stay exact there, being well below 2^53. A nil has no text and gives 0.
std::int64_t number(const RedisReply& r) {
  try {
    return r.type == RedisReply::Type::integer ? r.integer : static_cast<std::int64_t>(std::stod(r.text));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

std::string outbox_result_key(const std::string& game_id) { return "escoba:outbox:result:" + game_id; }

RedisResultOutbox::RedisResultOutbox(RedisAddress address, std::int64_t claim_ms, WallClockMs clock)
    : address_(std::move(address)), claim_ms_(claim_ms), clock_(std::move(clock)) {
  connect();  // at start, before the io thread runs; a Redis not up yet is tried again by the sender
}

RedisResultOutbox::~RedisResultOutbox() {
  if (context_) redisFree(context_);
  if (!held_.empty()) spdlog::error("result outbox: {} result(s) never reached Redis and are lost", held_.size());
}

bool RedisResultOutbox::connect() {
  context_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, kConnectLimit);
  if (!context_ || context_->err) {
    spdlog::debug("result outbox: cannot reach Redis at {}:{}: {}", address_.host, address_.port,
                  context_ ? context_->errstr : "out of memory");
    if (context_) redisFree(context_);
    context_ = nullptr;
    return false;
  }
  redisSetTimeout(context_, kCommandLimit);
  return !call({"SELECT", std::to_string(address_.db)}, false).failed() && context_;
}

RedisReply RedisResultOutbox::call(const std::vector<std::string>& args, bool may_connect) {
  if (!context_ && !(may_connect && connect())) return RedisReply::error("Redis is not connected");
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lengths.push_back(a.size());
  }
  auto* raw = static_cast<redisReply*>(redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(),
                                                        lengths.data()));
  if (!raw) {
    RedisReply failed = RedisReply::error(std::string("Redis: ") + context_->errstr);
    redisFree(context_);  // a connection that timed out is out of step with its replies
    context_ = nullptr;
    return failed;
  }
  RedisReply reply = RedisReply::from(raw);
  freeReplyObject(raw);
  if (reply.failed()) spdlog::error("result outbox: Redis refused {}: {}", args.front(), reply.text);
  return reply;
}

// True as well when the script finds the game already kept, so a result whose first write timed
// out but went through can be sent again, and the stored one stays.
bool RedisResultOutbox::store(const PendingResult& r, bool may_connect, std::string& error) {
  const RedisReply reply =
      call({"EVAL", kAdd, "3", outbox_result_key(r.game_id), kOutboxDue, kOutboxCreated, r.game_id, r.form,
            std::to_string(r.created_ms), std::to_string(r.attempts), std::to_string(r.next_attempt_ms)},
           may_connect);
  if (reply.failed()) error = reply.text;
  return !reply.failed();
}

void RedisResultOutbox::store_held() {
  // Popped only once Redis has it; the first failure ends the loop and leaves the rest in order
  // for the next call.
  std::string error;
  while (!held_.empty() && store(held_.front(), true, error)) held_.pop_front();
}

// Redis away: the report waits here, never dropped, and goes to Redis from
// the sender's thread.
bool RedisResultOutbox::add(const PendingResult& result, std::string&) {
  std::lock_guard lock(mutex_);
  std::string error;
  if (held_.empty() && store(result, false, error)) return true;
  spdlog::warn("result outbox: game {}: Redis did not take the result ({}); held here until it does",
               result.game_id, error.empty() ? "earlier results wait" : error);
  held_.push_back(result);
  return true;
}

std::optional<PendingResult> RedisResultOutbox::next() {
  std::lock_guard lock(mutex_);
  store_held();
  const RedisReply first = call({"ZRANGE", kOutboxDue, "0", "0"}, true);
  if (first.type != RedisReply::Type::array || first.elements.empty()) return std::nullopt;
  const std::string game = first.elements[0].text;
  // Another node may have claimed or removed the result since the ZRANGE, so the script looks
  // again. With now 5000 and a claim of 60000, one scored 4000 moves to 65000 but comes back with
  // 4000, so the caller can tell it was due; one scored 9000 keeps its score and comes back with
  // 9000. A removed one gives nil, and so nullopt.
  const RedisReply r = call({"EVAL", kClaim, "2", kOutboxDue, outbox_result_key(game), game,
                             std::to_string(clock_()), std::to_string(claim_ms_)},
                            true);
  if (r.type != RedisReply::Type::array || r.elements.size() != 4) return std::nullopt;
  return PendingResult{game, r.elements[0].text, number(r.elements[1]), static_cast<int>(number(r.elements[2])),
                       number(r.elements[3])};
}

// The new score replaces the one the claim set, which ends the claim. A result already removed is
// not put back, and that still returns true: false means only that the call to Redis failed.
bool RedisResultOutbox::retry_later(const std::string& game_id, int attempts, std::int64_t next_attempt_ms) {
  std::lock_guard lock(mutex_);
  return !call({"EVAL", kRetry, "2", outbox_result_key(game_id), kOutboxDue, game_id, std::to_string(attempts),
                std::to_string(next_attempt_ms)},
               true)
              .failed();
}

// Removing twice also returns true, since DEL and ZREM pass over what is missing.
bool RedisResultOutbox::remove(const std::string& game_id) {
  std::lock_guard lock(mutex_);
  return !call({"EVAL", kRemove, "3", outbox_result_key(game_id), kOutboxDue, kOutboxCreated, game_id}, true)
              .failed();
}

OutboxDepth RedisResultOutbox::depth() {
  std::lock_guard lock(mutex_);
  OutboxDepth d{static_cast<std::int64_t>(held_.size()), held_.empty() ? 0 : held_.front().created_ms};
  // Neither call connects; without an answer from Redis only the held results are counted.
  const RedisReply count = call({"ZCARD", kOutboxCreated}, false);
  const RedisReply oldest = call({"ZRANGE", kOutboxCreated, "0", "0", "WITHSCORES"}, false);
  d.pending += count.type == RedisReply::Type::integer ? count.integer : 0;
  if (oldest.type == RedisReply::Type::array && oldest.elements.size() == 2) {
    const std::int64_t at = number(oldest.elements[1]);
    // 0 stands for no result so far: 5000 held and 3000 in Redis give 3000, and with nothing held
    // the time from Redis is taken, where min alone would give 0.
    d.oldest_created_ms = d.oldest_created_ms == 0 ? at : std::min(d.oldest_created_ms, at);
  }
  return d;
}

}  // namespace velmora::server::game

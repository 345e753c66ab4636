#pragma once
// The games' records and leases in Redis (docs/cluster.md lists the keys).
// A game has one owner at a time: the node whose token "NODE:EPOCH" sits in
// the game's lease key. The epoch grows at every change of owner, and every
// write to the record checks the token inside Redis (a Lua script), so a
// node that lost the lease can neither write nor renew. A lease that ran
// out while nobody else took the game (Redis restarting, a slow node) is
// taken back by its owner on its next write, since the epoch did not move.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/game/cluster/redis_connection.h"
#include "server/game/core/game_write.h"

namespace velmora::server::game {

class GameStore {
 public:
  enum class Outcome { done, fenced, unavailable };
  using Then = std::function<void(Outcome)>;

  GameStore(RedisConnection& redis, std::string node_id, TimeMs lease_ms, TimeMs clock_shift);

  // The first write of a new game: takes its lease at epoch 1 and notes
  // the game under both players.
  void begin(const GameWrite& w, Then then);
  void append(const GameWrite& w, std::int64_t epoch, Then then);
  // The last write: the record is kept a day, the lease and the players'
  // notes go.
  void end(const GameWrite& w, std::int64_t epoch, const GameStart& start, Then then);
  void renew(const std::string& game_id, std::int64_t epoch, Then then);
  void release(const std::string& game_id, std::int64_t epoch, Then then);

  // The running game noted under this player, if any.
  void game_of(const identity::VerifiedIdentity& who,
               std::function<void(std::optional<std::string>)> then);
  // Takes a game whose lease is free: its new epoch and its record, or
  // nullopt (held by a live owner, ended, unreadable or Redis away).
  void take(const std::string& game_id,
            std::function<void(std::optional<std::int64_t>, std::optional<GameOnRecord>)> then);

  std::string token(std::int64_t epoch) const { return node_id_ + ":" + std::to_string(epoch); }

 private:
  void load(const std::string& game_id, std::int64_t epoch,
            std::function<void(std::optional<std::int64_t>, std::optional<GameOnRecord>)> then);
  struct Script {
    explicit Script(std::string text);
    std::string body, sha;
  };
  std::string entry(const GameWrite& w) const;
  void fenced_call(const Script& script, std::vector<std::string> keys, std::vector<std::string> args,
                   Then then);

  RedisConnection& redis_;
  std::string node_id_;
  TimeMs lease_ms_;
  TimeMs clock_shift_;  // this process's clock to the shared wall clock
  Script begin_, append_, end_, renew_, release_, take_;
};

// Keys, for the docs and the tests.
std::string lease_key(const std::string& game_id);
std::string epoch_key(const std::string& game_id);
std::string record_key(const std::string& game_id);
std::string player_key(const identity::VerifiedIdentity& who);

}  // namespace velmora::server::game

#pragma once
// The games' records and leases in Redis (docs/cluster.md lists the keys).
// A game has one owner at a time: the node whose token "NODE:EPOCH" sits in
// the game's lease key. The epoch grows at every change of owner, and every
// write to the record checks the token inside Redis (a Lua script), so a
// node that lost the lease can neither write nor renew. A lease that ran
// out while nobody else took the game (Redis restarting, a slow node) is
// taken back by its owner on its next write, since the epoch did not move.
//
// Every write names the index its first entry takes in the record, and the
// script refuses a write whose record is shorter than that: Redis lost
// acknowledged entries (a power loss under appendfsync everysec), and the
// owner, which keeps what it wrote, sends the missing ones again. Entries
// already there (a write resent after its reply was lost) are skipped.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/game/cluster/redis_connection.h"
#include "server/game/core/game_write.h"

namespace velmora::server::game {

class GameStore {
 public:
  enum class Outcome { done, fenced, unavailable, hole };
  using Then = std::function<void(Outcome)>;
  // `length` is the record's, when it was too short for the write.
  using Appended = std::function<void(Outcome, std::int64_t length)>;
  using Entries = std::vector<std::string>;
  using Taken = std::function<void(std::optional<std::int64_t> epoch, std::optional<GameOnRecord>, Entries)>;

  GameStore(RedisConnection& redis, std::string node_id, TimeMs lease_ms, TimeMs clock_shift);

  // The record's entries a write adds: its start, its steps, its end.
  Entries entries(const GameWrite& w) const;
  // The first write of a new game (`entries` from index 0): takes its
  // lease at epoch 1 and notes the game under both players.
  void begin(const std::string& game_id, const GameStart& start, const Entries& entries, Appended then);
  void append(const std::string& game_id, std::int64_t epoch, std::int64_t at, const Entries& entries,
              Appended then);
  // The last write: the record is kept a day, the lease and the players'
  // notes go.
  void end(const std::string& game_id, std::int64_t epoch, const GameStart& start, std::int64_t at,
           const Entries& entries, Appended then);
  void renew(const std::string& game_id, std::int64_t epoch, Then then);
  void release(const std::string& game_id, std::int64_t epoch, Then then);

  // The running game noted under this player, if any.
  void game_of(const identity::VerifiedIdentity& who,
               std::function<void(std::optional<std::string>)> then);
  // Takes a game whose lease is free: its new epoch, its record and the
  // record's entries as they are, or nullopt (held by a live owner, ended,
  // unreadable or Redis away).
  void take(const std::string& game_id, Taken then);

  std::string token(std::int64_t epoch) const { return node_id_ + ":" + std::to_string(epoch); }

 private:
  void load(const std::string& game_id, std::int64_t epoch, Taken then);
  struct Script {
    explicit Script(std::string text);
    std::string body, sha;
  };
  void fenced_call(const Script& script, std::vector<std::string> keys, std::vector<std::string> args,
                   Appended then);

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

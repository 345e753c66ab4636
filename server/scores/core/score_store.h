#pragma once
// Where the score server keeps its players, their won games per kind, the
// Apple profiles and the online games already counted. Two backends answer
// it (SQLite, PostgreSQL); both keep every call one transaction and reach
// SQL only through bound parameters. Failures come back as errors, never as
// exceptions, so a broken database answers 500 instead of ending the server.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "identity/token_verifier.h"
#include "server/scores/core/game_kind.h"

namespace velmora::scores {

using identity::AccountKind;

// A player as the server knows one: by account kind and key (the e-mail of a
// Google player, the Apple user id of an Apple player).
struct PlayerKey {
  AccountKind account = AccountKind::google;
  std::string key;
  bool operator==(const PlayerKey&) const = default;
};

struct PlayerDetails {
  PlayerKey player;
  std::string name;
  std::string photo;  // empty for none
};

// One row of a ranking, in ranking order.
struct RankedPlayer {
  PlayerKey player;
  std::string name;
  std::string photo;
  std::int64_t wins = 0;
};

// Won games and 1-based place in the full list of one kind.
struct Standing {
  std::int64_t wins = 0;
  std::int64_t position = 0;
};
using Standings = std::array<std::optional<Standing>, kGameKindCount>;

struct AppleProfile {
  std::string name;
  std::string email;
};

struct StoreError {
  std::string message;
  bool unavailable = false;  // a timeout or a lost connection: worth asking again soon
};

// How long the store may take before a request gives up on it.
struct StoreTimeouts {
  int connect_s = 2;           // opening a connection (PostgreSQL counts whole seconds, at least 2)
  int statement_ms = 2000;     // one transaction's statements and commit
  int pool_wait_ms = 2000;     // waiting for a free connection
};

template <typename T>
using StoreResult = std::variant<T, StoreError>;

struct WinCount {
  std::int64_t wins = 0;
  std::int64_t reached = 0;      // order stamp of reaching that count
  bool details_changed = false;  // name or photo differ from what was kept
  bool repeated = false;         // the submission's key was seen: nothing counted
};

struct OnlineReport {
  bool counted = false;  // false: this game id was counted before
  WinCount count;        // when counted
};

// A player's count of one kind with its order stamp.
struct StampedWin {
  PlayerKey player;
  GameKind kind = GameKind::ind2j;
  std::int64_t wins = 0;
  std::int64_t reached = 0;
};

// A change another process made, as the store tells of it.
struct StoreChange {
  enum class What {
    count,    // the player's count of `kind` is now `wins`, stamped `reached`
    details,  // the player's name or photo changed: every list shows them
    deleted,  // the player is gone
    unknown,  // changes may have been missed (a lost connection): read everything again
  };
  What what = What::unknown;
  PlayerKey player;
  GameKind kind = GameKind::ind2j;
  std::int64_t wins = 0;
  std::int64_t reached = 0;
};
using ChangeHandler = std::function<void(const StoreChange&)>;

class ScoreStore {
 public:
  virtual ~ScoreStore() = default;
  // All calls are thread-safe.

  // One more won game of the kind; creates the player or refreshes name and
  // photo. Answers the new count. A non-empty `submission_key` is kept with
  // the win in the same transaction: the player's same key again counts
  // nothing and answers the count as it is.
  virtual StoreResult<WinCount> add_win(const PlayerDetails& player, GameKind kind,
                                        const std::string& submission_key) = 0;
  // Creates the player or refreshes name and photo, counting nothing; true
  // when something changed.
  virtual StoreResult<bool> touch_player(const PlayerDetails& player) = 0;
  // One more online win for the winner, unless this game id was counted.
  virtual StoreResult<OnlineReport> add_online_win(const std::string& game_id,
                                                   const PlayerDetails& winner) = 0;
  // Players with at least one win of the kind, most wins first; equal counts
  // in the order they were reached. With an account kind, only those players.
  virtual StoreResult<std::vector<RankedPlayer>> ranking(
      GameKind kind, std::optional<AccountKind> account) = 0;
  // The player's standing in the full list of each kind.
  virtual StoreResult<Standings> standings(const PlayerKey& player) = 0;
  // Every count of every player, in no order.
  virtual StoreResult<std::vector<StampedWin>> all_wins() = 0;
  virtual StoreResult<bool> save_apple_profile(const std::string& idapple,
                                               const AppleProfile& profile) = 0;
  virtual StoreResult<std::optional<AppleProfile>> apple_profile(const std::string& idapple) = 0;
  // Every row of the player (wins, player, Apple profile), in one transaction.
  virtual StoreResult<bool> delete_player(const PlayerKey& player) = 0;
  // A trivial query answered within `limit_ms`, for a readiness check.
  virtual StoreResult<bool> ping(int limit_ms) = 0;
  // Calls `handler` (on a thread of the store's) for each change committed
  // by another process sharing the database; an
  // empty handler stops the calls and waits for one under way. A store no
  // other process can write to never calls it.
  virtual void watch_changes(ChangeHandler handler) { (void)handler; }
};

}  // namespace velmora::scores

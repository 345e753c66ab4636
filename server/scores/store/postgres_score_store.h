#pragma once
// The score store on PostgreSQL (libpqxx), for when one machine is not
// enough: a pool of connections with the statements prepared on each. Every
// call is one transaction; libpqxx's exceptions stop here and come back as
// errors. A connection that broke is opened again on its next use. Waiting
// for a connection, connecting and each transaction have time limits
// (StoreTimeouts); hitting one is an error marked unavailable.

#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "server/scores/store/connection_pool.h"
#include "server/scores/store/postgres_change_feed.h"
#include "server/scores/store/query_deadlines.h"
#include "server/scores/core/score_store.h"

namespace pqxx {
class transaction_base;
}

namespace velmora::scores {

class PostgresConnection;

class PostgresScoreStore final : public ScoreStore {
 public:
  // Connects `connections` times and creates the tables when missing;
  // nullptr with `error` set on failure (the error never repeats the URL).
  static std::unique_ptr<PostgresScoreStore> open(const std::string& url, int connections,
                                                  const StoreTimeouts& timeouts, std::string& error);
  ~PostgresScoreStore() override;

  StoreResult<WinCount> add_win(const PlayerDetails& player, GameKind kind,
                                const std::string& submission_key) override;
  StoreResult<bool> touch_player(const PlayerDetails& player) override;
  StoreResult<OnlineReport> add_online_win(const std::string& game_id,
                                           const PlayerDetails& winner) override;
  StoreResult<std::vector<RankedPlayer>> ranking(GameKind kind,
                                                 std::optional<AccountKind> account) override;
  StoreResult<Standings> standings(const PlayerKey& player) override;
  StoreResult<std::vector<StampedWin>> all_wins() override;
  StoreResult<bool> save_apple_profile(const std::string& idapple,
                                       const AppleProfile& profile) override;
  StoreResult<std::optional<AppleProfile>> apple_profile(const std::string& idapple) override;
  StoreResult<bool> delete_player(const PlayerKey& player) override;
  StoreResult<bool> ping(int limit_ms) override;
  void watch_changes(ChangeHandler handler) override;

 private:
  struct StampedRow {
    RankedPlayer row;
    std::int64_t reached = 0;
  };
  static constexpr int kRankingParts = 4;

  PostgresScoreStore(StoreTimeouts timeouts, const std::string& url);
  StoreResult<std::vector<StampedRow>> ranking_part(GameKind kind,
                                                    std::optional<AccountKind> account, int part);
  enum class Statements { writes, reads, one };
  // Every call gives up after `limit_ms` (0: the statement timeout) as unavailable.
  template <typename T, typename Work>
  StoreResult<T> in_transaction(Work work, Statements statements = Statements::writes, int limit_ms = 0);
  template <typename T, typename Work>
  T run_within(PostgresConnection& connection, Work& work, Statements statements, int limit_ms, bool& expired);

  void notify(pqxx::transaction_base& tx, const StoreChange& change);

  StoreTimeouts timeouts_;
  QueryDeadlines deadlines_;
  ConnectionPool<PostgresConnection> pool_;
  PostgresChangeFeed feed_;
  std::mutex ping_mutex_;
  std::shared_future<StoreResult<bool>> ping_;  // last: waited for before the pool goes
};

}  // namespace velmora::scores

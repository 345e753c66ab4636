#pragma once
// The score store on PostgreSQL (libpqxx), for when one machine is not
// enough: a pool of connections with the statements prepared on each. Every
// call is one transaction; libpqxx's exceptions stop here and come back as
// errors. A connection that broke is opened again on its next use.

#include <memory>
#include <string>

#include "server/scores/connection_pool.h"
#include "server/scores/score_store.h"

namespace velmora::scores {

class PostgresConnection;

class PostgresScoreStore final : public ScoreStore {
 public:
  // Connects `connections` times and creates the tables when missing;
  // nullptr with `error` set on failure (the error never repeats the URL).
  static std::unique_ptr<PostgresScoreStore> open(const std::string& url, int connections,
                                                  std::string& error);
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

 private:
  struct StampedRow {
    RankedPlayer row;
    std::int64_t reached = 0;
  };
  static constexpr int kRankingParts = 4;

  PostgresScoreStore() = default;
  StoreResult<std::vector<StampedRow>> ranking_part(GameKind kind,
                                                    std::optional<AccountKind> account, int part);
  enum class Statements { writes, reads, one };
  template <typename T, typename Work>
  StoreResult<T> in_transaction(Work work, Statements statements = Statements::writes);

  ConnectionPool<PostgresConnection> pool_;
};

}  // namespace velmora::scores

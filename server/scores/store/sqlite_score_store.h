#pragma once
// The score store on a SQLite file in WAL mode: one writer connection, whose
// transactions take the write lock at once, and a few reader connections
// that read a consistent snapshot beside it. Writes arriving together are
// committed together (one fsync a batch), each answered once on the disk.

#include <filesystem>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <vector>
#include <string>

#include "sqlite/sqlite_database.h"
#include "server/scores/store/connection_pool.h"
#include "server/scores/core/score_store.h"

namespace velmora::scores {

class SqliteScoreStore final : public ScoreStore {
 public:
  // Opens or creates the file and its tables; nullptr with `error` set on failure.
  static std::unique_ptr<SqliteScoreStore> open(const std::filesystem::path& file,
                                                std::string& error);

  ~SqliteScoreStore() override;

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

 private:
  struct Writer;
  struct QueuedWrite;
  SqliteScoreStore();
  template <typename T, typename Work>
  StoreResult<T> write(Work work);
  void commit_batch(const std::vector<QueuedWrite*>& batch);  // by the batch's leader only
  static void mark_done(const std::vector<QueuedWrite*>& batch);

  std::mutex queue_mutex_;
  std::condition_variable batch_done_;
  std::vector<QueuedWrite*> queue_;  // writes waiting for the next batch
  bool leading_ = false;             // a batch is being committed
  std::unique_ptr<Writer> writer_;   // the connection and its prepared statements; the leader's alone
  ConnectionPool<sqlite::SqliteDatabase> readers_;
};

}  // namespace velmora::scores

#pragma once
// The outbox of a game server that runs alone: one SQLite file in its data
// folder, WAL with synchronous=FULL so a report is on the disk when add()
// returns, one connection behind a mutex (reports are few: one a game).

#include <filesystem>
#include <memory>
#include <mutex>

#include "sqlite/sqlite_database.h"
#include "server/game/net/result_outbox.h"

namespace velmora::server::game {

class SqliteResultOutbox final : public ResultOutbox {
 public:
  // Opens or creates the file; nullptr with `error` set on failure.
  static std::unique_ptr<SqliteResultOutbox> open(const std::filesystem::path& file, std::string& error);

  bool add(const PendingResult& result, std::string& error) override;
  std::optional<PendingResult> next() override;
  bool retry_later(const std::string& game_id, int attempts, std::int64_t next_attempt_ms) override;
  bool remove(const std::string& game_id) override;
  OutboxDepth depth() override;

 private:
  explicit SqliteResultOutbox(sqlite::SqliteDatabase db) : db_(std::move(db)) {}

  std::mutex mutex_;
  sqlite::SqliteDatabase db_;
};

}  // namespace velmora::server::game

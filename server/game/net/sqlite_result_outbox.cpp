/*
 * Keeps undelivered results in an SQLite table, one row a game, so they survive a restart. One
 * connection serves both the thread that adds results and the sender's thread, so the methods hold
 * mutex_ from preparing a statement until its columns or error text have been read. Without that,
 * a call from the other thread could replace the text last_error() returns.
 */
#include "server/game/net/sqlite_result_outbox.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

namespace velmora::server::game {
namespace {

using sqlite::SqliteStatement;

// Can run at each open, as existing tables and indexes are left alone. The first index serves the
// ordering in next(), the second the oldest entry in depth().
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS pending_results (
  game TEXT PRIMARY KEY,
  form TEXT NOT NULL,
  created_ms INTEGER NOT NULL,
  attempts INTEGER NOT NULL,
  next_attempt_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS pending_results_next ON pending_results (next_attempt_ms);
CREATE INDEX IF NOT EXISTS pending_results_created ON pending_results (created_ms);
)sql";

}  // namespace

std::unique_ptr<SqliteResultOutbox> SqliteResultOutbox::open(const std::filesystem::path& file, std::string& error) {
  auto db = sqlite::SqliteDatabase::open(file, error);
  if (!db.is_open()) return nullptr;
  // Set before the statements below, so that they too wait up to 5 s for a lock held by another
  // connection instead of failing at once.
  sqlite3_busy_timeout(db.handle(), 5000);
  // FULL: a report written before the game is forgotten must outlive a power cut.
  if (!db.execute("PRAGMA journal_mode=WAL") || !db.execute("PRAGMA synchronous=FULL") || !db.execute(kSchema)) {
    error = file.string() + ": " + db.last_error();
    return nullptr;
  }
  return std::unique_ptr<SqliteResultOutbox>(new SqliteResultOutbox(std::move(db)));
}

// A second report of the same game counts as success and leaves the first row, with its attempts
// and times, untouched.
bool SqliteResultOutbox::add(const PendingResult& result, std::string& error) {
  std::lock_guard lock(mutex_);
  SqliteStatement insert(db_,
                         "INSERT INTO pending_results (game, form, created_ms, attempts, next_attempt_ms) "
                         "VALUES (?, ?, ?, ?, ?) ON CONFLICT (game) DO NOTHING");
  insert.bind(1, result.game_id);
  insert.bind(2, result.form);
  insert.bind(3, result.created_ms);
  insert.bind(4, static_cast<std::int64_t>(result.attempts));
  insert.bind(5, result.next_attempt_ms);
  if (insert.run()) return true;
  error = db_.last_error();
  return false;
}

// The earliest next attempt comes first and the older report wins a tie, so if this row is not
// due, no other is.
std::optional<PendingResult> SqliteResultOutbox::next() {
  std::lock_guard lock(mutex_);
  SqliteStatement first(db_,
                        "SELECT game, form, created_ms, attempts, next_attempt_ms FROM pending_results "
                        "ORDER BY next_attempt_ms, created_ms LIMIT 1");
  // No row means either an empty table or a failed read; done() tells them apart. The caller gets
  // nullopt for both.
  if (!first.next_row()) {
    if (!first.done()) spdlog::error("result outbox unreadable: {}", db_.last_error());
    return std::nullopt;
  }
  return PendingResult{first.column_text(0), first.column_text(1), first.column_int(2),
                       static_cast<int>(first.column_int(3)), first.column_int(4)};
}

bool SqliteResultOutbox::retry_later(const std::string& game_id, int attempts, std::int64_t next_attempt_ms) {
  std::lock_guard lock(mutex_);
  SqliteStatement update(db_, "UPDATE pending_results SET attempts = ?, next_attempt_ms = ? WHERE game = ?");
  update.bind(1, static_cast<std::int64_t>(attempts));
  update.bind(2, next_attempt_ms);
  update.bind(3, game_id);
  if (update.run()) return true;
  spdlog::error("result outbox: game {} not rescheduled: {}", game_id, db_.last_error());
  return false;
}

// Removing a game that has no row succeeds too, since a DELETE that matches nothing is no error.
bool SqliteResultOutbox::remove(const std::string& game_id) {
  std::lock_guard lock(mutex_);
  SqliteStatement erase(db_, "DELETE FROM pending_results WHERE game = ?");
  erase.bind(1, game_id);
  if (erase.run()) return true;
  spdlog::error("result outbox: game {} not removed: {}", game_id, db_.last_error());
  return false;
}

OutboxDepth SqliteResultOutbox::depth() {
  std::lock_guard lock(mutex_);
  // min() over an empty table is NULL, which coalesce turns into 0.
  SqliteStatement count(db_, "SELECT count(*), coalesce(min(created_ms), 0) FROM pending_results");
  if (!count.next_row()) return {};
  return {count.column_int(0), count.column_int(1)};
}

}  // namespace velmora::server::game

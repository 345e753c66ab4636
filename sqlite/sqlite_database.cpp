/*
 * Wraps a connection and its compiled statements so that failures come back as return values. A
 * statement is compiled against an open connection, then bound and either stepped with next_row()
 * and read by column, or finished in one go with run(). One that failed to compile stays null, and
 * bind(), next_row() and run() then return false. The message stays with the connection, so read
 * last_error() before another call replaces it.
 */
#include "sqlite/sqlite_database.h"

#include <sqlite3.h>

#include <utility>

namespace velmora::sqlite {

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    // The v2 close waits for unfinalized statements, so one that outlives this handle can still be
    // finalized.
    if (db_) sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

SqliteDatabase::~SqliteDatabase() {
  if (db_) sqlite3_close_v2(db_);
}

SqliteDatabase SqliteDatabase::open(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle holding the message, so copy it before closing.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (db) sqlite3_close_v2(db);
    return {};
  }
  return SqliteDatabase(db);
}

bool SqliteDatabase::execute(std::string_view sql) {
  // sqlite3_exec needs a terminating zero, which a string_view doesn't promise.
  const std::string text(sql);
  return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDatabase::last_error() const {
  return db_ ? sqlite3_errmsg(db_) : "no database";
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) {
  if (!db.is_open()) return;
  if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

bool SqliteStatement::bind(int index, std::int64_t value) {
  return stmt_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bind(int index, std::string_view value) {
  // Parameter indexes start at 1; SQLITE_TRANSIENT makes SQLite copy the text, so the caller's
  // buffer may go.
  return stmt_ && sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                    SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::next_row() {
  if (!stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  done_ = rc == SQLITE_DONE;
  return rc == SQLITE_ROW;
}

bool SqliteStatement::run() {
  if (!stmt_) return false;
  const bool ok = sqlite3_step(stmt_) == SQLITE_DONE;
  sqlite3_reset(stmt_);
  // A reset alone keeps the old values; clearing makes unbound parameters NULL.
  sqlite3_clear_bindings(stmt_);
  return ok;
}

void SqliteStatement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  done_ = false;
}

int SqliteStatement::column_type(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t SqliteStatement::column_int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStatement::column_text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  // Ask for the size after the text, since fetching text may convert the value and change its byte
  // count.
  const int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
              : std::string();
}

}  // namespace velmora::sqlite

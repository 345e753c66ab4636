/*
 * Stores entries as rows whose kind number records which type the value has, and checks that kind
 * against SQLite's own column type when reading back. Opening prepares the connection and the
 * table that load() and commit() then share. A commit writes plain values, then missing defaults,
 * then sums, and reports what the file now holds for defaulted and added keys.
 */
#include "platform/store/sqlite_backend.h"

#include <sqlite3.h>

#include "sqlite/sqlite_transaction.h"

namespace velmora::platform {
namespace {

using sqlite::SqliteDatabase;
using sqlite::SqliteStatement;
using sqlite::SqliteTransaction;

// These numbers are stored in users' files, so they must keep their meaning: with 0 and 1 swapped,
// a saved 5 would load as true.
constexpr std::int64_t kNumber = 0;
constexpr std::int64_t kBoolean = 1;
constexpr std::int64_t kText = 2;

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL)";

constexpr std::string_view kUpsert =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr std::string_view kInsertMissing =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO NOTHING";

// Expects the columns in the order key, kind, value, which both SELECTs below keep.
std::optional<StoreValue> row_value(const SqliteStatement& row) {
  const std::int64_t kind = row.column_int(1);
  const int type = row.column_type(2);
  if (kind == kNumber && type == SQLITE_INTEGER) return StoreValue(row.column_int(2));
  if (kind == kBoolean && type == SQLITE_INTEGER) return StoreValue(row.column_int(2) != 0);
  if (kind == kText && type == SQLITE_TEXT) return StoreValue(row.column_text(2));
  return std::nullopt;
}

// Fills only ?2 and ?3; write_all() binds the key to ?1. A boolean goes in as integer 1 or 0, so
// the kind alone tells it from a number.
bool bind_value(SqliteStatement& stmt, const StoreValue& value) {
  if (const auto* n = std::get_if<std::int64_t>(&value)) return stmt.bind(2, kNumber) && stmt.bind(3, *n);
  if (const auto* b = std::get_if<bool>(&value)) {
    return stmt.bind(2, kBoolean) && stmt.bind(3, std::int64_t{*b ? 1 : 0});
  }
  return stmt.bind(2, kText) && stmt.bind(3, std::get<std::string>(value));
}

}  // namespace

std::unique_ptr<SqliteBackend> SqliteBackend::open(const std::filesystem::path& file,
                                                   std::string& error) {
  SqliteDatabase db = SqliteDatabase::open(file, error);
  if (!db.is_open()) return nullptr;
  // Lets a statement wait up to 250 ms for another connection's lock before it fails as busy.
  sqlite3_busy_timeout(db.handle(), 250);
  // The schema statement is the first read of the file: a file that is not a
  // database fails here.
  if (!db.execute("PRAGMA synchronous = FULL") || !db.execute(kSchema)) {
    error = db.last_error();
    return nullptr;
  }
  return std::unique_ptr<SqliteBackend>(new SqliteBackend(std::move(db)));
}

StoreEntries SqliteBackend::load() {
  StoreEntries entries;
  SqliteStatement rows(db_, "SELECT key, kind, value FROM entries");
  while (rows.next_row()) {
    if (rows.column_type(0) != SQLITE_TEXT) continue;
    if (auto value = row_value(rows)) entries.insert_or_assign(rows.column_text(0), *value);
  }
  return entries;
}

std::optional<StoreValue> SqliteBackend::stored(std::string_view key) {
  SqliteStatement row(db_, "SELECT key, kind, value FROM entries WHERE key = ?1");
  if (!row.bind(1, key) || !row.next_row()) return std::nullopt;
  return row_value(row);
}

// Reuses one prepared statement for the whole map. A failure midway leaves earlier rows written
// inside the transaction, and commit() then returns without committing them.
bool SqliteBackend::write_all(std::string_view sql, const StoreEntries& entries) {
  SqliteStatement write(db_, sql);
  if (!write.ok()) return false;
  for (const auto& [key, value] : entries) {
    if (!write.bind(1, key) || !bind_value(write, value) || !write.run()) return false;
  }
  return true;
}

std::optional<StoreEntries> SqliteBackend::commit(const StoreChanges& changes) {
  // The transaction holds the write lock from its start, so neither a
  // default nor the base of an addition can change before it is written.
  SqliteTransaction transaction(db_);
  if (!transaction.begun()) return std::nullopt;
  if (!write_all(kUpsert, changes.values) || !write_all(kInsertMissing, changes.defaults)) return std::nullopt;
  StoreEntries stored;
  // Read back after the insert: if the file already had 7 and the default is 3, the row stays 7
  // and 7 is reported.
  for (const auto& [key, value] : changes.defaults) stored.insert_or_assign(key, this->stored(key).value_or(value));
  StoreEntries sums;
  // The base is read after the plain values are written, so a key in both maps adds to its new
  // value.
  for (const auto& [key, addition] : changes.additions) sums.insert_or_assign(key, added_value(this->stored(key), addition));
  if (!write_all(kUpsert, sums)) return std::nullopt;
  if (!transaction.commit()) return std::nullopt;
  for (const auto& [key, sum] : sums) stored.insert_or_assign(key, sum);
  return stored;
}

}  // namespace velmora::platform

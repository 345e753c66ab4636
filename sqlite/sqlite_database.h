#pragma once
// Owning handles over the SQLite C interface: a connection and a prepared
// statement. No copies; every value reaches SQL through a bound parameter.
// Failures are return values carrying SQLite's message, never exceptions.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora::sqlite {

class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // Opens (creating when missing) the file; on failure the error says why.
  static SqliteDatabase open(const std::filesystem::path& file, std::string& error);

  bool is_open() const { return db_ != nullptr; }
  // Runs fixed SQL text without parameters (schema, pragmas, BEGIN/COMMIT).
  bool execute(std::string_view sql);
  std::string last_error() const;
  sqlite3* handle() const { return db_; }

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(SqliteDatabase& db, std::string_view sql);
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  bool ok() const { return stmt_ != nullptr; }
  bool bind(int index, std::int64_t value);
  bool bind(int index, std::string_view value);
  // One step: true while a row is ready; done() tells a clean end from an error.
  bool next_row();
  bool done() const { return done_; }
  // Runs a statement that returns no rows; resets it for the next binding.
  bool run();
  // Makes a statement that returned rows ready for its next binding.
  void reset();

  int column_type(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT...
  std::int64_t column_int(int column) const;
  std::string column_text(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool done_ = false;
};

}  // namespace velmora::sqlite

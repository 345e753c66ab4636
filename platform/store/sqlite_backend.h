#pragma once
// The store's values in one SQLite file, table `entries` (key, kind, value);
// kind 0 is a whole number, 1 a boolean, 2 a text. A commit is one
// transaction with full sync, additions read their base inside it, so a change survives the app being killed
// right after its flush. Rows of an unknown kind or with a value of the wrong
// type are skipped on load (a damaged row is not a reason to lose the rest).

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"
#include "sqlite/sqlite_database.h"

namespace velmora::platform {

class SqliteBackend final : public StoreBackend {
 public:
  // Opens the file and makes sure the table exists; nullptr and the reason
  // when the file cannot be used (not a database, no permission...).
  static std::unique_ptr<SqliteBackend> open(const std::filesystem::path& file,
                                             std::string& error);

  StoreEntries load() override;
  std::optional<StoreEntries> commit(const StoreChanges& changes) override;
  std::string last_error() const override { return db_.last_error(); }

 private:
  explicit SqliteBackend(sqlite::SqliteDatabase db) : db_(std::move(db)) {}
  // The key's value on the file, read within the running transaction.
  std::optional<StoreValue> stored(std::string_view key);
  bool write_all(std::string_view sql, const StoreEntries& entries);
  sqlite::SqliteDatabase db_;
};

}  // namespace velmora::platform

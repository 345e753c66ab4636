#pragma once
// A write transaction that rolls back unless committed.

#include "sqlite/sqlite_database.h"

namespace velmora::sqlite {

class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();

  bool begun() const { return begun_; }
  bool commit();

 private:
  SqliteDatabase& db_;
  bool begun_ = false;
  bool committed_ = false;
};

}  // namespace velmora::sqlite

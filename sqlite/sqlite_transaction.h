#pragma once
// A write transaction that rolls back unless committed.

#include "platform/store/sqlite_database.h"

namespace velmora::platform {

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

}  // namespace velmora::platform

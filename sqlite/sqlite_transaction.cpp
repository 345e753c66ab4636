#include "sqlite/sqlite_transaction.h"

namespace velmora::sqlite {

// IMMEDIATE takes the write lock at once, so a second instance of the app
// makes this fail here rather than halfway through.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db)
    : db_(db), begun_(db.execute("BEGIN IMMEDIATE")) {}

SqliteTransaction::~SqliteTransaction() {
  if (begun_ && !committed_) db_.execute("ROLLBACK");
}

bool SqliteTransaction::commit() {
  if (!begun_ || committed_) return false;
  committed_ = db_.execute("COMMIT");
  return committed_;
}

}  // namespace velmora::sqlite

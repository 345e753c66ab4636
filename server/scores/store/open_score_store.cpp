/*
 * Picks the score store from the shape of the database URL: a PostgreSQL scheme opens the pooled
 * server store, an empty URL opens the SQLite file, and other text is refused.
 */
#include "server/scores/store/open_score_store.h"

#include "server/scores/store/postgres_score_store.h"
#include "server/scores/store/sqlite_score_store.h"

namespace velmora::scores {
namespace {
constexpr int kPostgresConnections = 32;
}

std::unique_ptr<ScoreStore> open_score_store(const std::string& database_url,
                                             const std::filesystem::path& data_folder,
                                             std::string& error, const StoreTimeouts& timeouts) {
  const std::string_view url = database_url;
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    return PostgresScoreStore::open(database_url, kPostgresConnections, timeouts, error);
  }
  // A mistyped URL ends here with an error instead of quietly falling back to SQLite.
  if (!url.empty()) {
    error = "the database URL must start with postgresql://";
    return nullptr;
  }
  return SqliteScoreStore::open(data_folder / kSqliteFileName, error);
}

}  // namespace velmora::scores

/*
 * Turns a backend choice into an open score store, or into the reason there is none. open_backend
 * asks backend_database for the address first and passes a skip reason or an error straight on, so
 * a store is opened only when both are empty.
 */
#include "store_backend.h"

#include <filesystem>

#include "postgres_cluster.h"
#include "server/scores/store/open_score_store.h"

namespace velmora::testing {

std::string backend_name(Backend backend) {
  return backend == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

BackendDatabase backend_database(Backend backend) {
  BackendDatabase database;
  if (backend == Backend::sqlite) return database;
  // Only version 15 at this path counts: a server installed elsewhere gives a skip, not an error.
  if (!std::filesystem::exists("/usr/lib/postgresql/15/bin/initdb")) {
    database.skip_reason = "PostgreSQL server binaries are not installed";
    return database;
  }
  std::string why;
  const auto fresh = fresh_postgres_database(why);
  if (fresh) database.url = *fresh; else database.error = "no PostgreSQL cluster: " + why;
  return database;
}

OpenedStore open_backend(Backend backend, const TempFolder& folder) {
  OpenedStore opened;
  const BackendDatabase database = backend_database(backend);
  opened.skip_reason = database.skip_reason;
  opened.error = database.error;
  if (!opened.skip_reason.empty() || !opened.error.empty()) return opened;
  std::string error;
  opened.store = scores::open_score_store(database.url, folder.path(), error);
  if (!opened.store) opened.error = "store failed to open: " + error;
  return opened;
}

}  // namespace velmora::testing

#include "store_backend.h"

#include <filesystem>

#include "postgres_cluster.h"
#include "server/scores/open_score_store.h"

namespace velmora::testing {

std::string backend_name(Backend backend) {
  return backend == Backend::sqlite ? "SQLite" : "PostgreSQL";
}

OpenedStore open_backend(Backend backend, const TempFolder& folder) {
  OpenedStore opened;
  std::string url;
  if (backend == Backend::postgresql) {
    if (!std::filesystem::exists("/usr/lib/postgresql/15/bin/initdb")) {
      opened.skip_reason = "PostgreSQL server binaries are not installed";
      return opened;
    }
    std::string why;
    const auto fresh = fresh_postgres_database(why);
    if (!fresh) {
      opened.error = "no PostgreSQL cluster: " + why;
      return opened;
    }
    url = *fresh;
  }
  std::string error;
  opened.store = scores::open_score_store(url, folder.path(), error);
  if (!opened.store) opened.error = "store failed to open: " + error;
  return opened;
}

}  // namespace velmora::testing

#pragma once
// Opens a fresh score store on each backend, so one suite runs on both.

#include <memory>
#include <string>

#include "../store/temp_folder.h"
#include "server/scores/core/score_store.h"

namespace velmora::testing {

enum class Backend { sqlite, postgresql };

std::string backend_name(Backend backend);

// Where a store of the backend lives: the database URL ("" for SQLite, in a
// folder), or why there is none.
struct BackendDatabase {
  std::string url;
  std::string skip_reason;  // set when this backend's server is not installed
  std::string error;        // set when it is, but no database could be made
};
BackendDatabase backend_database(Backend backend);

struct OpenedStore {
  std::unique_ptr<scores::ScoreStore> store;
  std::string skip_reason;  // set when this backend's server is not installed
  std::string error;        // set when it is, but the store did not open
};

// SQLite files go into `folder`.
OpenedStore open_backend(Backend backend, const TempFolder& folder);

}  // namespace velmora::testing

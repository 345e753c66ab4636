#pragma once
// Opens a named store of the app: its SQLite file in the data folder when
// that works; otherwise a store in memory, so the app goes on (without
// keeping anything) and the error says why.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"
#include "platform/store/store_location.h"

namespace velmora::platform {

struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;  // never null
  std::filesystem::path file;            // empty when the store is in memory
  std::string error;                     // empty when the file is in use
};

// The store "name" as the file name.sqlite in the folder, created when missing.
OpenedStore open_store_in(const std::filesystem::path& folder, std::string_view name);

// The store "name" in the app's data folder.
OpenedStore open_app_store(std::string_view name,
                           const EnvironmentLookup& env = process_environment());

}  // namespace velmora::platform

#include "platform/store/open_store.h"

#include <system_error>

#include "platform/store/memory_backend.h"
#include "platform/store/sqlite_backend.h"

namespace velmora::platform {
namespace {

OpenedStore in_memory(std::string error) {
  return OpenedStore{make_memory_store(), {}, std::move(error)};
}

}  // namespace

OpenedStore open_store_in(const std::filesystem::path& folder, std::string_view name) {
  if (!is_valid_store_name(name)) return in_memory("invalid store name");
  std::error_code ec;
  const bool created = std::filesystem::create_directories(folder, ec);
  if (ec) return in_memory("cannot create " + folder.string() + ": " + ec.message());
  // A folder made here holds nothing but the player's own data; one that was
  // already there keeps the permissions its owner gave it.
  if (created) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  }
  // The file is opened by its resolved path, so a link in the data path (a
  // linked home folder, say) does not stop the store, while the file itself
  // is still opened without following links.
  const auto file = std::filesystem::weakly_canonical(folder / (std::string(name) + ".sqlite"), ec);
  if (ec) return in_memory("cannot resolve " + folder.string() + ": " + ec.message());
  std::string error;
  auto backend = SqliteBackend::open(file, error);
  if (!backend) return in_memory(file.string() + ": " + error);
  return OpenedStore{std::make_unique<KeyValueStore>(std::move(backend)), file, {}};
}

OpenedStore open_app_store(std::string_view name, const EnvironmentLookup& env) {
  auto folder = app_data_folder(env);
  if (!folder) return in_memory("no data folder: neither XDG_DATA_HOME nor HOME is set");
  return open_store_in(*folder, name);
}

}  // namespace velmora::platform

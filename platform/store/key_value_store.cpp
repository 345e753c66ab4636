#include "platform/store/key_value_store.h"

namespace velmora::platform {

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend)
    : backend_(std::move(backend)), values_(backend_->load()) {}

std::optional<StoreValue> KeyValueStore::read(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void KeyValueStore::write(std::string_view key, StoreValue value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_.emplace(key);
}

bool KeyValueStore::flush() {
  if (dirty_.empty()) return true;
  StoreEntries changes;
  for (const auto& key : dirty_) changes.emplace(key, values_.find(key)->second);
  if (!backend_->commit(changes)) return false;
  dirty_.clear();
  return true;
}

}  // namespace velmora::platform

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
  if (auto it = defaults_.find(key); it != defaults_.end()) defaults_.erase(it);
}

void KeyValueStore::write_default(std::string_view key, StoreValue value) {
  write(key, std::move(value));
  defaults_.emplace(key);
}

void KeyValueStore::adopt(const StoreEntries& on_device, std::string_view key) {
  auto stored = on_device.find(key);
  if (stored == on_device.end()) return;
  values_.insert_or_assign(std::string(key), stored->second);
  if (auto it = dirty_.find(key); it != dirty_.end()) dirty_.erase(it);
  if (auto it = defaults_.find(key); it != defaults_.end()) defaults_.erase(it);
}

void KeyValueStore::refresh(std::string_view key) {
  if (dirty_.contains(key) && !defaults_.contains(key)) return;
  adopt(backend_->load(), key);
}

bool KeyValueStore::flush() {
  if (!defaults_.empty()) {
    const StoreEntries on_device = backend_->load();
    const std::vector<std::string> keys(defaults_.begin(), defaults_.end());
    for (const std::string& key : keys) adopt(on_device, key);
  }
  if (dirty_.empty()) return true;
  StoreEntries changes;
  for (const auto& key : dirty_) changes.emplace(key, values_.find(key)->second);
  if (!backend_->commit(changes)) return false;
  dirty_.clear();
  defaults_.clear();
  return true;
}

}  // namespace velmora::platform

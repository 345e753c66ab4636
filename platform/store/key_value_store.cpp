/*
 * Keeps a copy of the backend's entries in memory, plus three records of what the device lacks:
 * dirty keys, those of them that hold only a default, and additions. Reads combine the copy with a
 * pending addition. A flush hands all three records to the backend as one commit and clears them
 * only when it succeeds.
 */
#include "platform/store/key_value_store.h"

namespace velmora::platform {

std::int64_t added_value(const std::optional<StoreValue>& base, const StoreAddition& addition) {
  const auto* n = base ? std::get_if<std::int64_t>(&*base) : nullptr;
  const std::int64_t from = n ? *n : 0;
  // Compares with the room left rather than summing first: from 8 with amount 5 and limit 10, 5 >=
  // 2 gives 10. A value already above the limit comes down to it.
  if (from >= addition.limit || addition.amount >= addition.limit - from) return addition.limit;
  return from + addition.amount;
}

// values_ is filled through backend_, so backend_ must stay declared before it.
KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend)
    : backend_(std::move(backend)), values_(backend_->load()) {}

std::optional<StoreValue> KeyValueStore::read(std::string_view key) const {
  auto it = values_.find(key);
  auto added = additions_.find(key);
  if (added != additions_.end()) {
    return added_value(it == values_.end() ? std::nullopt : std::optional<StoreValue>(it->second), added->second);
  }
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void KeyValueStore::write(std::string_view key, StoreValue value) {
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_.emplace(key);
  if (auto it = defaults_.find(key); it != defaults_.end()) defaults_.erase(it);
  if (auto it = additions_.find(key); it != additions_.end()) additions_.erase(it);
}

void KeyValueStore::add(std::string_view key, std::int64_t amount, std::int64_t limit) {
  auto [it, fresh] = additions_.try_emplace(std::string(key), StoreAddition{0, limit});
  it->second.limit = limit;
  // Repeated additions merge under the newest limit: 3, then 4 with limit 5, leaves 5 pending.
  it->second.amount = added_value(StoreValue(it->second.amount), {amount, limit});
}

void KeyValueStore::write_default(std::string_view key, StoreValue value) {
  // write() removes the default mark, so the mark has to be set after it.
  write(key, std::move(value));
  defaults_.emplace(key);
}

void KeyValueStore::adopt(const StoreEntries& on_device, std::string_view key) {
  auto stored = on_device.find(key);
  if (stored == on_device.end()) return;
  // A pending addition is left alone, so read() then shows it on top of the adopted value.
  values_.insert_or_assign(std::string(key), stored->second);
  if (auto it = dirty_.find(key); it != dirty_.end()) dirty_.erase(it);
  if (auto it = defaults_.find(key); it != defaults_.end()) defaults_.erase(it);
}

void KeyValueStore::refresh(std::string_view key) {
  // A key holding only a default still refreshes, since a value on the device outranks it.
  if (dirty_.contains(key) && !defaults_.contains(key)) return;
  adopt(backend_->load(), key);
}

bool KeyValueStore::flush() {
  if (dirty_.empty() && additions_.empty()) return true;
  StoreChanges changes;
  for (const auto& key : dirty_) {
    auto& into = defaults_.contains(key) ? changes.defaults : changes.values;
    // The lookup cannot miss: a key becomes dirty only after its value is in values_, and nothing
    // removes values.
    into.emplace(key, values_.find(key)->second);
  }
  changes.additions = additions_;
  const std::optional<StoreEntries> stored = backend_->commit(changes);
  if (!stored) return false;
  for (const auto& [key, value] : *stored) values_.insert_or_assign(key, value);
  dirty_.clear();
  defaults_.clear();
  additions_.clear();
  return true;
}

}  // namespace velmora::platform

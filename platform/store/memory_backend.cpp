/*
 * Implements the backend on a map reached through a shared pointer, so backends given the same
 * device see the same entries. A commit applies values, then defaults, then additions, and returns
 * what the last two groups ended up as.
 */
#include "platform/store/memory_backend.h"

namespace velmora::platform {

MemoryBackend::MemoryBackend(std::shared_ptr<MemoryDevice> device) : device_(std::move(device)) {}

StoreEntries MemoryBackend::load() { return device_->entries; }

std::optional<StoreEntries> MemoryBackend::commit(const StoreChanges& changes) {
  if (device_->fail_commits) return std::nullopt;
  // Entries the hook writes come before the commit's own, so they can win over a default or become
  // the base of an addition.
  if (device_->during_commit) device_->during_commit(device_->entries);
  StoreEntries& entries = device_->entries;
  for (const auto& [key, value] : changes.values) entries.insert_or_assign(key, value);
  StoreEntries stored;
  // try_emplace keeps an existing entry and points to it, so the winning value is reported either
  // way.
  for (const auto& [key, value] : changes.defaults) stored.insert_or_assign(key, entries.try_emplace(key, value).first->second);
  for (const auto& [key, addition] : changes.additions) {
    auto it = entries.find(key);
    const StoreValue sum = added_value(it == entries.end() ? std::nullopt : std::optional(it->second), addition);
    entries.insert_or_assign(key, sum);
    // Replaces a default reported for the same key: default 10 plus 5, below the limit, reports
    // 15.
    stored.insert_or_assign(key, sum);
  }
  ++device_->commits;
  return stored;
}

std::string MemoryBackend::last_error() const {
  return device_->fail_commits ? "the memory device refuses every commit" : "";
}

std::unique_ptr<KeyValueStore> make_memory_store(std::shared_ptr<MemoryDevice> device) {
  return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(std::move(device)));
}

}  // namespace velmora::platform

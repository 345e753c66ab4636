#include "platform/store/memory_backend.h"

namespace velmora::platform {

MemoryBackend::MemoryBackend(std::shared_ptr<MemoryDevice> device) : device_(std::move(device)) {}

StoreEntries MemoryBackend::load() { return device_->entries; }

bool MemoryBackend::commit(const StoreEntries& changes) {
  if (device_->fail_commits) return false;
  for (const auto& [key, value] : changes) device_->entries.insert_or_assign(key, value);
  ++device_->commits;
  return true;
}

std::unique_ptr<KeyValueStore> make_memory_store(std::shared_ptr<MemoryDevice> device) {
  return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(std::move(device)));
}

}  // namespace velmora::platform

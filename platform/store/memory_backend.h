#pragma once
// Headless backend: the "device" is a map shared between the stores opened on
// it, so a test can drop a store without flushing (as a crash would) and open
// another one on the same device to see what survived.

#include <functional>
#include <memory>

#include "platform/store/key_value_store.h"

namespace velmora::platform {

struct MemoryDevice {
  StoreEntries entries;
  bool fail_commits = false;  // a test switch: every commit fails
  // Run inside every commit before it writes, as another run of the app
  // writing at that moment would (a test hook).
  std::function<void(StoreEntries&)> during_commit;
  int commits = 0;            // successful commits so far
};

class MemoryBackend final : public StoreBackend {
 public:
  explicit MemoryBackend(std::shared_ptr<MemoryDevice> device);
  StoreEntries load() override;
  std::optional<StoreEntries> commit(const StoreChanges& changes) override;
  std::string last_error() const override;

 private:
  std::shared_ptr<MemoryDevice> device_;
};

// A store on a fresh memory device, or on the one given.
std::unique_ptr<KeyValueStore> make_memory_store(
    std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>());

}  // namespace velmora::platform

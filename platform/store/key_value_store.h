#pragma once
// The app's local persistent key-value store: reads and writes go to a map in
// memory; flush() writes every change since the last flush through to the
// device in one step. A failed flush keeps the changes pending, so the next
// flush tries them again.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::platform {

// A stored value: a whole number, a boolean or a text.
using StoreValue = std::variant<std::int64_t, bool, std::string>;

// One key and its value, as a backend loads or commits it.
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

// Where a store's values live between runs (a SQLite file, a memory device).
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // Every entry on the device.
  virtual StoreEntries load() = 0;
  // Writes the entries all at once or not at all; false when nothing was written.
  virtual bool commit(const StoreEntries& changes) = 0;
};

class KeyValueStore {
 public:
  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The value of a key, or nothing when the key has no value at all.
  std::optional<StoreValue> read(std::string_view key) const;
  void write(std::string_view key, StoreValue value);
  // True once every change is on the device.
  bool flush();
  // Changes not yet on the device.
  std::size_t pending() const { return dirty_.size(); }

 private:
  std::unique_ptr<StoreBackend> backend_;
  StoreEntries values_;
  std::set<std::string, std::less<>> dirty_;
};

}  // namespace velmora::platform

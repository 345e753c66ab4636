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

// A number added to a stored whole number inside the commit, so that another
// run of the app adding to the same key at the same time loses nothing. The
// sum stops at `limit`; a key without a whole number counts from 0.
struct StoreAddition {
  std::int64_t amount = 0;
  std::int64_t limit = 0;
};
using StoreAdditions = std::map<std::string, StoreAddition, std::less<>>;

// What one flush writes: values that replace the device's, defaults written
// only where the device has no value yet, and additions.
struct StoreChanges {
  StoreEntries values;
  StoreEntries defaults;
  StoreAdditions additions;
};

// The stored value of `base` after the addition.
std::int64_t added_value(const std::optional<StoreValue>& base, const StoreAddition& addition);

// Where a store's values live between runs (a SQLite file, a memory device).
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // Every entry on the device.
  virtual StoreEntries load() = 0;
  // Writes the values and the defaults, then applies the additions, all at
  // once or not at all. Gives the device's values of the defaulted and added
  // keys after the commit, or nothing when nothing was written.
  virtual std::optional<StoreEntries> commit(const StoreChanges& changes) = 0;
  // Why the last operation failed, as the device tells it.
  virtual std::string last_error() const = 0;
};

class KeyValueStore {
 public:
  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The value of a key, or nothing when the key has no value at all.
  std::optional<StoreValue> read(std::string_view key) const;
  // Replaces the value (and any addition not yet flushed).
  void write(std::string_view key, StoreValue value);
  // Adds to a whole number at the next flush, stopping at `limit`; read()
  // shows the sum at once.
  void add(std::string_view key, std::int64_t amount, std::int64_t limit);
  // A value for a key the device did not have when opened; it reaches the
  // device with the next flush unless the key has been stored meanwhile (by
  // another run of the app on the same store), whose value then wins.
  void write_default(std::string_view key, StoreValue value);
  // Reads the key again from the device, unless it holds a change not yet
  // flushed: another run of the app on the same store may have written it
  // since this one was opened.
  void refresh(std::string_view key);
  // True once every change is on the device.
  bool flush();
  // Changes not yet on the device.
  std::size_t pending() const { return dirty_.size() + additions_.size(); }
  // Why the last flush failed.
  std::string last_error() const { return backend_->last_error(); }

 private:
  std::unique_ptr<StoreBackend> backend_;
  StoreEntries values_;
  // Takes the device's value of a key, which is then no longer a change.
  void adopt(const StoreEntries& on_device, std::string_view key);

  std::set<std::string, std::less<>> dirty_;
  std::set<std::string, std::less<>> defaults_;  // dirty keys holding only a default
  // Additions not yet on the device; values_ holds the value they add to.
  StoreAdditions additions_;
};

}  // namespace velmora::platform

#pragma once
// The games started and won per kind, the reminder flag and the Apple
// identifier, kept in the store "zovori250" (the app field `memoria`).
// Opening gives every missing key its default in memory; every change is
// flushed at once, so it survives the app being killed right after it. A
// counter grows by an addition made inside the write transaction, so two
// windows of the app open on the same store both count their games. A flush
// that fails keeps its changes for the next one (and for the last try when
// the statistics are closed); the first failure of a run of them is logged.
// A stored value of the wrong type (or a count outside 0..2^32-1) counts as
// missing and gets the default; a count stops at 2^32-1 instead of wrapping
// to zero.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"
#include "platform/store/store_location.h"

namespace velmora::accounts {

class LocalStatistics {
 public:
  using Warn = std::function<void(const std::string&)>;

  explicit LocalStatistics(std::unique_ptr<platform::KeyValueStore> memoria);
  LocalStatistics(LocalStatistics&&) = default;
  LocalStatistics& operator=(LocalStatistics&&) = default;
  // Tries once more to store what is still pending.
  ~LocalStatistics();

  // Where a failed flush is told (the standard log until set).
  void on_warning(Warn warn) { warn_ = std::move(warn); }

  // The store "zovori250" in the app's data folder, or in memory when that
  // cannot be used; `error` then says why.
  static LocalStatistics open(std::string& error, const platform::EnvironmentLookup& env =
                                                      platform::process_environment());

  // Any counter by key; 0 for a key that is not a counter.
  std::uint32_t count(std::string_view key) const;
  std::uint32_t started(std::string_view dificultad, std::string_view tipounjugador) const;
  std::uint32_t won(std::string_view dificultad, std::string_view tipounjugador) const;

  // Add one to the started / won counter of the kind and flush; false when
  // the kind is unknown or the flush failed (the change is then retried with
  // the next flush).
  bool count_started(std::string_view dificultad, std::string_view tipounjugador);
  bool count_won(std::string_view dificultad, std::string_view tipounjugador);

  bool recuerdofb() const;
  bool set_recuerdofb(bool value);
  std::string idApple() const;
  bool set_idApple(std::string_view value);

  platform::KeyValueStore& memoria() { return *memoria_; }

 private:
  void give_defaults();
  bool increment(std::string_view key);
  bool flush();

  std::unique_ptr<platform::KeyValueStore> memoria_;
  Warn warn_;
  bool failing_ = false;  // the last flush failed and was logged
};

}  // namespace velmora::accounts

#pragma once
// The games started and won per kind, the reminder flag and the Apple
// identifier, kept in the store "zovori250" (the app field `memoria`).
// Opening gives every missing key its default in memory; every change is
// flushed at once, so it survives the app being killed right after it. A
// counter is read again from the device before it grows, so two windows of
// the app open on the same store both count their games.
// A stored value of the wrong type (or a count outside 0..2^32-1) counts as
// missing and gets the default; a count stops at 2^32-1 instead of wrapping
// to zero.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"
#include "platform/store/store_location.h"

namespace velmora::accounts {

class LocalStatistics {
 public:
  explicit LocalStatistics(std::unique_ptr<platform::KeyValueStore> memoria);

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

  std::unique_ptr<platform::KeyValueStore> memoria_;
};

}  // namespace velmora::accounts

/*
 * Keeps the game counters, the reminder flag and the Apple identifier on top of a key-value store.
 * Construction repairs the stored values against the key table, the readers still check type and
 * range, and the setters write and then flush. Counters are found through counter_keys_for, which
 * turns a difficulty and an opponent kind into a pair of keys. The flush results drive failing_,
 * which keeps the log to one line per change of state.
 */
#include "accounts/local_statistics.h"

#include <iostream>
#include <limits>

#include "accounts/statistics_keys.h"
#include "platform/store/open_store.h"

namespace velmora::accounts {
namespace {

// Held in 64 signed bits so that a stored negative or too large number can be compared before it
// is narrowed to 32 bits.
constexpr std::int64_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

// The type must match the default's and a number must fit the counter: 4294967295 passes, while
// -1, 4294967296 or a text under a counter key fail.
bool is_valid(const platform::StoreValue& value, const platform::StoreValue& default_value) {
  if (value.index() != default_value.index()) return false;
  if (const auto* n = std::get_if<std::int64_t>(&value)) return *n >= 0 && *n <= kMaxCount;
  return true;
}

}  // namespace

// `memoria` must not be null, as give_defaults reads through it at once.
LocalStatistics::LocalStatistics(std::unique_ptr<platform::KeyValueStore> memoria)
    : memoria_(std::move(memoria)), warn_([](const std::string& text) { std::clog << "velmora: " << text << "\n"; }) {
  give_defaults();
}

LocalStatistics::~LocalStatistics() {
  // A moved-from object has a null memoria_ and must skip the last flush.
  if (memoria_ && memoria_->pending() > 0 && !memoria_->flush() && warn_) {
    warn_("statistics: " + std::to_string(memoria_->pending()) + " changes could not be stored: " +
          memoria_->last_error());
  }
}

// Logs the first failure of a run of them, and the flush that ends it.
bool LocalStatistics::flush() {
  const bool ok = memoria_->flush();
  // The two are equal only when the state has changed nothing to report needs no line, so this
  // returns early otherwise: for fail, fail, success the first and third results log and the
  // second does not.
  if (ok != failing_) return ok;
  failing_ = !ok;
  if (!warn_) return ok;
  if (ok) {
    warn_("statistics: stored again, nothing was lost");
  } else {
    warn_("statistics: cannot store (" + memoria_->last_error() + "); the changes are kept and retried");
  }
  return ok;
}

LocalStatistics LocalStatistics::open(std::string& error, const platform::EnvironmentLookup& env) {
  auto opened = platform::open_app_store(kNombreMemoria, env);
  error = opened.error;
  return LocalStatistics(std::move(opened.store));
}

// Missing keys go through write_default, while an unusable value is replaced with an ordinary
// write. Nothing is flushed here.
void LocalStatistics::give_defaults() {
  for (const auto& key : statistics_keys()) {
    const auto value = memoria_->read(key.name);
    if (!value) {
      memoria_->write_default(key.name, key.default_value);
    } else if (!is_valid(*value, key.default_value)) {
      memoria_->write(key.name, key.default_value);
    }
  }
}

std::uint32_t LocalStatistics::count(std::string_view key) const {
  const auto value = memoria_->read(key);
  const auto* n = value ? std::get_if<std::int64_t>(&*value) : nullptr;
  // Checked again after give_defaults because memoria() hands out the store, so a value may have
  // changed since.
  if (!n || *n < 0 || *n > kMaxCount) return 0;
  return static_cast<std::uint32_t>(*n);
}

std::uint32_t LocalStatistics::started(std::string_view dificultad,
                                       std::string_view tipounjugador) const {
  const auto keys = counter_keys_for(dificultad, tipounjugador);
  return keys ? count(keys->started) : 0;
}

std::uint32_t LocalStatistics::won(std::string_view dificultad,
                                   std::string_view tipounjugador) const {
  const auto keys = counter_keys_for(dificultad, tipounjugador);
  return keys ? count(keys->won) : 0;
}

bool LocalStatistics::count_started(std::string_view dificultad, std::string_view tipounjugador) {
  const auto keys = counter_keys_for(dificultad, tipounjugador);
  return keys && increment(keys->started);
}

bool LocalStatistics::count_won(std::string_view dificultad, std::string_view tipounjugador) {
  const auto keys = counter_keys_for(dificultad, tipounjugador);
  return keys && increment(keys->won);
}

bool LocalStatistics::increment(std::string_view key) {
  // The store does the addition itself; reading, adding and writing here could lose a count made
  // by another window.
  memoria_->add(key, 1, kMaxCount);
  return flush();
}

bool LocalStatistics::recuerdofb() const {
  const auto value = memoria_->read("recuerdofb");
  const auto* flag = value ? std::get_if<bool>(&*value) : nullptr;
  // A missing or wrongly typed flag reads as true.
  return flag ? *flag : true;
}

bool LocalStatistics::set_recuerdofb(bool value) {
  memoria_->write("recuerdofb", value);
  return flush();
}

std::string LocalStatistics::idApple() const {
  const auto value = memoria_->read("idApple");
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string();
}

bool LocalStatistics::set_idApple(std::string_view value) {
  // Stored as a std::string, the type idApple() looks for when it reads the value back.
  memoria_->write("idApple", std::string(value));
  return flush();
}

}  // namespace velmora::accounts

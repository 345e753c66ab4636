#include "accounts/local_statistics.h"

#include <limits>

#include "accounts/statistics_keys.h"
#include "platform/store/open_store.h"

namespace velmora::accounts {
namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

bool is_valid(const platform::StoreValue& value, const platform::StoreValue& default_value) {
  if (value.index() != default_value.index()) return false;
  if (const auto* n = std::get_if<std::int64_t>(&value)) return *n >= 0 && *n <= kMaxCount;
  return true;
}

}  // namespace

LocalStatistics::LocalStatistics(std::unique_ptr<platform::KeyValueStore> memoria)
    : memoria_(std::move(memoria)) {
  give_defaults();
}

LocalStatistics LocalStatistics::open(std::string& error, const platform::EnvironmentLookup& env) {
  auto opened = platform::open_app_store(kNombreMemoria, env);
  error = opened.error;
  return LocalStatistics(std::move(opened.store));
}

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
  if (!n || *n < 0 || *n > kMaxCount) return 0;
  return static_cast<std::uint32_t>(*n);
}

std::uint32_t LocalStatistics::started(std::string_view dificultad,
                                       std::string_view tipounjugador) const {
  const auto keys = contadores_de(dificultad, tipounjugador);
  return keys ? count(keys->jugadas) : 0;
}

std::uint32_t LocalStatistics::won(std::string_view dificultad,
                                   std::string_view tipounjugador) const {
  const auto keys = contadores_de(dificultad, tipounjugador);
  return keys ? count(keys->ganadas) : 0;
}

bool LocalStatistics::count_started(std::string_view dificultad, std::string_view tipounjugador) {
  const auto keys = contadores_de(dificultad, tipounjugador);
  return keys && increment(keys->jugadas);
}

bool LocalStatistics::count_won(std::string_view dificultad, std::string_view tipounjugador) {
  const auto keys = contadores_de(dificultad, tipounjugador);
  return keys && increment(keys->ganadas);
}

// The counter is read from the device first, so a game counted by another
// window of the app on the same store is not overwritten.
bool LocalStatistics::increment(std::string_view key) {
  memoria_->refresh(key);
  const std::int64_t now = count(key);
  memoria_->write(key, now < kMaxCount ? now + 1 : kMaxCount);
  return memoria_->flush();
}

bool LocalStatistics::recuerdofb() const {
  const auto value = memoria_->read("recuerdofb");
  const auto* flag = value ? std::get_if<bool>(&*value) : nullptr;
  return flag ? *flag : true;
}

bool LocalStatistics::set_recuerdofb(bool value) {
  memoria_->write("recuerdofb", value);
  return memoria_->flush();
}

std::string LocalStatistics::idApple() const {
  const auto value = memoria_->read("idApple");
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string();
}

bool LocalStatistics::set_idApple(std::string_view value) {
  memoria_->write("idApple", std::string(value));
  return memoria_->flush();
}

}  // namespace velmora::accounts

#pragma once
// The keys of the local store "zovori250", in their fixed order, with the
// default each missing key gets, and which counters a kind of game uses.

#include <optional>
#include <span>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace velmora::accounts {

inline constexpr std::string_view kNombreMemoria = "zovori250";

struct StatisticsKey {
  std::string_view name;
  platform::StoreValue default_value;
};

// Every key of the store: ten counters, `recuerdofb` and `idApple`.
std::span<const StatisticsKey> statistics_keys();

// The started and won counters of one kind of game.
struct CounterKeys {
  std::string_view started;
  std::string_view won;
  friend bool operator==(const CounterKeys&, const CounterKeys&) = default;
};

// `dificultad` "facil" (2 seats), "medio" (4 seats) or "multi" (online);
// `tipounjugador` "facil" is the easy computer, anything else the hard one.
// Nothing for any other `dificultad`.
std::optional<CounterKeys> counter_keys_for(std::string_view dificultad, std::string_view tipounjugador);

}  // namespace velmora::accounts

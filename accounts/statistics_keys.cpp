/*
 * Holds the table of store keys with their defaults, and maps a kind of game to its pair of
 * counters. The counter names are written out in both places and have to stay identical, since
 * nothing here compares them.
 */
#include "accounts/statistics_keys.h"

#include <array>
#include <string>

namespace velmora::accounts {

std::span<const StatisticsKey> statistics_keys() {
  // Static so that the returned span stays valid after the call; a plain local array would leave
  // it dangling.
  static const std::array<StatisticsKey, 12> keys = {{
      {"partidasjugadasind2j", std::int64_t{0}},
      {"partidasjugadasind4j", std::int64_t{0}},
      {"partidasjugadasind2jfacil", std::int64_t{0}},
      {"partidasjugadasind4jfacil", std::int64_t{0}},
      {"partidasjugadasmult", std::int64_t{0}},
      {"ganadasind2j", std::int64_t{0}},
      {"ganadasind4j", std::int64_t{0}},
      {"ganadasind2jfacil", std::int64_t{0}},
      {"ganadasind4jfacil", std::int64_t{0}},
      {"ganadasmult", std::int64_t{0}},
      {"recuerdofb", true},
      {"idApple", std::string()},
  }};
  return keys;
}

std::optional<CounterKeys> counter_keys_for(std::string_view dificultad, std::string_view tipounjugador) {
  const bool facil = tipounjugador == "facil";
  if (dificultad == "facil") {
    return facil ? CounterKeys{"partidasjugadasind2jfacil", "ganadasind2jfacil"}
                 : CounterKeys{"partidasjugadasind2j", "ganadasind2j"};
  }
  // For example "medio" with "dificil" gives `partidasjugadasind4j` and `ganadasind4j`.
  if (dificultad == "medio") {
    return facil ? CounterKeys{"partidasjugadasind4jfacil", "ganadasind4jfacil"}
                 : CounterKeys{"partidasjugadasind4j", "ganadasind4j"};
  }
  // The strength is not looked at online.
  if (dificultad == "multi") return CounterKeys{"partidasjugadasmult", "ganadasmult"};
  return std::nullopt;
}

}  // namespace velmora::accounts

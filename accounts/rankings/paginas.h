#pragma once
// Pages of a ranking list: 50 players a page, pages numbered from 1.
#include <cstdint>
#include <string>

namespace velmora::accounts {

inline constexpr std::uint64_t kFilasPagina = 50;

// 0 for an empty list, 1 for 1..50 players, 2 for 51..100.
std::uint64_t numpantallas(std::uint64_t jugadores);

struct Pagina {
  std::uint64_t primera = 0;  // 0-based index of the page's first player
  std::uint64_t filas = 0;    // players on the page
  std::string numpant;        // "51 - 51", "0 - 0" for an empty list
};
// Page p (from 1) of a list of n players.
Pagina pagina(std::uint64_t p, std::uint64_t jugadores);

}  // namespace velmora::accounts

#pragma once
// Pages of a ranking list: 50 players a page, pages numbered from 1.
#include <cstdint>
#include <string>

namespace velmora::accounts {

inline constexpr std::uint64_t kRowsPerPage = 50;

// 0 for an empty list, 1 for 1..50 players, 2 for 51..100.
std::uint64_t numpantallas(std::uint64_t players);

struct RankingPage {
  std::uint64_t first = 0;    // 0-based index of the page's first player
  std::uint64_t rows = 0;     // players on the page
  std::string numpant;        // "51 - 51", "0 - 0" for an empty list
};
// Page p (from 1) of a list of n players.
RankingPage ranking_page(std::uint64_t p, std::uint64_t players);

}  // namespace velmora::accounts

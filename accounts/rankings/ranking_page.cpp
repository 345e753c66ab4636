/*
 * Cuts a list of players into numbered pages: the page count, and for one page its first row, row
 * count and label.
 */
#include "accounts/rankings/ranking_page.h"

#include <algorithm>

namespace velmora::accounts {

std::uint64_t numpantallas(std::uint64_t players) {
  return players == 0 ? 0 : (players - 1) / kRowsPerPage + 1;
}

RankingPage ranking_page(std::uint64_t p, std::uint64_t players) {
  RankingPage out;
  if (players == 0 || p == 0) {
    out.numpant = "0 - 0";
    return out;
  }
  // Clamped to the list, so a page past the end gets 0 rows and the subtraction below cannot wrap
  // around.
  out.first = std::min((p - 1) * kRowsPerPage, players);
  out.rows = std::min(kRowsPerPage, players - out.first);
  std::uint64_t last = out.first + out.rows;
  out.numpant = std::to_string(out.rows == 0 ? last : out.first + 1) + " - " + std::to_string(last);
  return out;
}

}  // namespace velmora::accounts

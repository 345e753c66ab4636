// Running totals of a batch of simulated games and the summary printed at the
// end: win rates per seat with 95% confidence intervals, deals per game,
// escobas and renuncio claims per deal, and the throughput as the last line.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace escoba::sim {

struct SimTotals {
  std::int64_t games = 0;
  std::int64_t deals = 0;
  std::int64_t turns = 0;     // cards played from a hand
  std::int64_t escobas = 0;   // opening escobas, escobas of plays and of claims
  std::int64_t claims = 0;    // renuncio claims carried out
  std::int64_t draws = 0;     // games that ended tied at the top
  std::array<std::int64_t, 4> wins{};  // index seat - 1
  double seconds = 0;         // wall time of the games, with any printing and logging
};

// A proportion with its 95% Wilson score interval.
struct Proportion {
  double rate = 0;
  double low = 0;
  double high = 0;
};

Proportion wilson_interval(std::int64_t successes, std::int64_t trials);

// seats: the seats in play (1,3 or 1,2,3,4), names: their policy names.
void print_summary(std::ostream& out, const SimTotals& totals, const std::vector<int>& seats,
                   const std::vector<const char*>& names);

}  // namespace escoba::sim

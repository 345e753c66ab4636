/*
 * Turns the totals of a batch into rates and prints them line by line. Wins and draws go through
 * the Wilson interval; the other figures are plain quotients that fall back to 0 when their base
 * is 0.
 */
#include "sim_report.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace escoba::sim {

Proportion wilson_interval(std::int64_t successes, std::int64_t trials) {
  // No trials give all zeros instead of a division by zero.
  if (trials <= 0) return {};
  const double z = 1.959963984540054;
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(successes) / n;
  const double z2n = z * z / n;
  const double centre = (p + z2n / 2) / (1 + z2n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4 * n)) / (1 + z2n);
  // For 0 wins in 10 games centre and half are both about 0.139, so the interval is 0 to 0.278;
  // the clamps keep rounding from pushing a bound outside 0 to 1.
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

namespace {

std::string format(const char* pattern, double a, double b = 0, double c = 0) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

double per(std::int64_t count, std::int64_t base) {
  return base > 0 ? static_cast<double>(count) / static_cast<double>(base) : 0.0;
}

}  // namespace

void print_summary(std::ostream& out, const SimTotals& t, const std::vector<int>& seats,
                   const std::vector<const char*>& names) {
  out << "games: " << t.games << "\n";
  for (std::size_t i = 0; i < seats.size(); ++i) {
    // Seats are 1-based and wins 0-based: seat 3 reads wins[2].
    const Proportion w = wilson_interval(t.wins[seats[i] - 1], t.games);
    out << "seat " << seats[i] << " (" << names[i] << ") wins: "
        << format("%.4f [%.4f, %.4f]", w.rate, w.low, w.high) << "\n";
  }
  const Proportion d = wilson_interval(t.draws, t.games);
  out << "draws: " << format("%.4f [%.4f, %.4f]", d.rate, d.low, d.high) << "\n";
  out << "deals/game: " << format("%.3f", per(t.deals, t.games)) << "\n";
  out << "escobas/deal: " << format("%.3f", per(t.escobas, t.deals)) << "\n";
  out << "renuncio claims/deal: " << format("%.3f", per(t.claims, t.deals)) << "\n";
  const double rate = t.seconds > 0 ? static_cast<double>(t.turns) / t.seconds : 0.0;
  out << "turns/s: " << format("%.0f", rate) << "\n";
}

}  // namespace escoba::sim

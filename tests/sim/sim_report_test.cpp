// Win rates with their 95% intervals, and the summary's shape.
#include <gtest/gtest.h>

#include <sstream>

#include "sim_report.h"

namespace escoba::sim {
namespace {

// Checks the Wilson interval against worked figures and the printed summary against hand-made
// totals. With 0 wins in 10 games the upper bound is z²/(n + z²) = 3.8415/13.8415 = 0.2775, and
// zero games must give zeros instead of a division by zero.
TEST(SimReport, WilsonIntervals) {
  struct interval_case {
    std::int64_t wins, games;
    double rate, low, high;
  };
  const interval_case cases[] = {
      {0, 10, 0.0, 0.0, 0.2775},
      {5, 10, 0.5, 0.2366, 0.7634},
      {10, 10, 1.0, 0.7225, 1.0},
      {8206, 10000, 0.8206, 0.8130, 0.8280},
      {0, 0, 0.0, 0.0, 0.0},  // no games: nothing to say
  };
  for (const interval_case& c : cases) {
    const Proportion p = wilson_interval(c.wins, c.games);
    EXPECT_NEAR(p.rate, c.rate, 1e-9) << c.wins << "/" << c.games;
    EXPECT_NEAR(p.low, c.low, 5e-5) << c.wins << "/" << c.games;
    EXPECT_NEAR(p.high, c.high, 5e-5) << c.wins << "/" << c.games;
  }
}

TEST(SimReport, SummaryNamesTheSeatsInPlayAndEndsWithThroughput) {
  // The totals give round ratios: 20/4 = 5 deals a game, 50/20 = 2.5 escobas and 5/20 = 0.25
  // claims a deal, and 720/0.001 = 720000 turns a second.
  SimTotals t;
  t.games = 4;
  t.deals = 20;
  t.turns = 720;
  t.escobas = 50;
  t.claims = 5;
  t.wins = {3, 0, 1, 0};
  t.seconds = 0.001;
  std::ostringstream out;
  // Names pair with the seat list by position, so "facil" belongs to seat 3.
  print_summary(out, t, {1, 3}, {"dificil", "facil"});
  const std::string s = out.str();
  EXPECT_NE(s.find("seat 1 (dificil) wins: 0.7500 ["), std::string::npos) << s;
  EXPECT_NE(s.find("seat 3 (facil) wins: 0.2500 ["), std::string::npos) << s;
  EXPECT_EQ(s.find("seat 2"), std::string::npos) << s;
  EXPECT_NE(s.find("deals/game: 5.000\n"), std::string::npos) << s;
  EXPECT_NE(s.find("escobas/deal: 2.500\n"), std::string::npos) << s;
  EXPECT_NE(s.find("renuncio claims/deal: 0.250\n"), std::string::npos) << s;
  EXPECT_TRUE(s.ends_with("\nturns/s: 720000\n")) << s;
}

}  // namespace
}  // namespace escoba::sim

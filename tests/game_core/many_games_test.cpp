// Many games at once on a fixed seed, each device mirroring its own table
// and playing legal moves (claiming every renuncio it can), checking what
// must hold for every game and every deal.

#include <set>

#include <gtest/gtest.h>

#include "device.h"

namespace velmora::server::game::testing {
namespace {

TEST(ManyGames, EveryGameEndsOnceWithMatchingDealsAndNoRefusedLegalMove) {
  constexpr int kTables = 3, kGamesPerTable = 8;
  Harness h(test_settings(), 2026);
  std::vector<Device> devices;
  for (int t = 0; t < kTables; ++t)
    for (const char* who : {"a", "b"}) {
      // Subjects run a0, b0, a1, b1 and so on, so table t owns devices 2t and 2t + 1.
      const std::string subject = std::string(who) + std::to_string(t);
      devices.emplace_back(h, h.arrive(subject), subject);
    }
  std::vector<int> finished(kTables, 0);
  for (int t = 0; t < kTables; ++t)
    h.seat_pair(devices[2 * t].connection(), devices[2 * t + 1].connection(),
                "Salón " + std::to_string(t + 1));

  // The cap only stops a run that never settles; the loop normally ends when a full round finds no
  // device busy.
  for (int steps = 0; steps < 1'000'000; ++steps) {
    bool busy = false;
    for (int t = 0; t < kTables; ++t) {
      Device& x = devices[2 * t];
      Device& y = devices[2 * t + 1];
      busy |= x.step(true);
      // |= does not short-circuit, so the second device takes its step even when the first was
      // busy.
      busy |= y.step(true);
      // A game counts once both devices have seen its end. Resetting the flags keeps the same end
      // from being counted twice.
      if (x.over && y.over && finished[t] < kGamesPerTable) {
        ++finished[t];
        x.over = y.over = false;
        // After its eighth game a table sends no more "ready", so it falls quiet and the loop can
        // finish.
        if (finished[t] < kGamesPerTable) {
          h.ext(x.connection(), "ready", {{"okready", "ok"}});
          h.ext(y.connection(), "ready", {{"okready", "ok"}});
          busy = true;
        }
      }
    }
    if (!busy) break;
  }

  for (int t = 0; t < kTables; ++t) EXPECT_EQ(finished[t], kGamesPerTable) << "table " << t;
  const auto& obs = h.observed();
  // Three tables of eight games make 24 records.
  EXPECT_EQ(obs.records.size(), static_cast<std::size_t>(kTables * kGamesPerTable));
  EXPECT_EQ(obs.results.size(), obs.records.size()) << "one result per decided game";
  std::set<std::string> ids;
  for (const GameRecord& r : obs.records) {
    ids.insert(r.game_id);
    ASSERT_FALSE(r.lines.empty());
    // rfind with position 0 matches only at the start of the line, so this is a prefix test.
    EXPECT_EQ(r.lines.back().rfind(R"({"ev":"end")", 0), 0u);
  }
  EXPECT_EQ(ids.size(), obs.records.size()) << "game ids are unique";
  int claims = 0;
  for (const GameRecord& r : obs.records)
    for (const std::string& line : r.lines) claims += line.rfind(R"({"ev":"claim")", 0) == 0;
  EXPECT_GT(claims, 0) << "the run should exercise renuncio claims";
  for (const Device& d : devices) {
    EXPECT_EQ(d.errors, 0);
    EXPECT_TRUE(d.problems.empty()) << d.problems.front();
    EXPECT_GT(d.deals_checked, kGamesPerTable);
  }
  EXPECT_EQ(h.zone().metrics().games, 0);
  EXPECT_EQ(h.zone().metrics().games_finished, kTables * kGamesPerTable);
  // With every game over, no timer may be left pending in the zone.
  EXPECT_EQ(h.zone().next_deadline(), std::nullopt);
}

}  // namespace
}  // namespace velmora::server::game::testing

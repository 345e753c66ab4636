#pragma once
// A batch of whole games as the command line asks: game g (0-based) is played
// with seed + g, so any single game can be replayed with --games 1. The first
// game may be printed move by move; every game may be logged.

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gamelog/game_event_sink.h"
#include "seat_player.h"
#include "sim_options.h"
#include "sim_report.h"

namespace escoba::sim {

struct batch_result {
  SimTotals totals;
  std::string failure;         // the first check that broke; empty when all held
  std::uint64_t failed_seed = 0;
  std::int64_t failed_game = 0;  // 1-based
};

// The seats in play for a count of policies: 1,3 or 1,2,3,4.
std::vector<int> seats_in_play(std::size_t players);

// The players of a line-up and the seats they sit at (seats[s - 1], null for a
// seat not in play), with their names for the game event.
struct lineup {
  std::vector<std::unique_ptr<seat_player>> owned;
  std::array<seat_player*, 4> seats{};
  std::vector<std::string> names;
};

lineup make_lineup(const std::vector<Policy>& players);

// `print` (may be null) receives the first game move by move; `log` (may be
// null) receives every game's events.
batch_result run_games(const SimOptions& o, std::ostream* print, game_event_sink* log);

}  // namespace escoba::sim

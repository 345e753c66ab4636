/*
 * Prints a run's rejoin figures to stdout, or nothing when neither option was set.
 */
#include "tools/game-load/rejoin_report.h"

#include <cstdio>

namespace velmora::load {

void print_rejoins(const RejoinCounts& r, const LoadOptions& o) {
  if (!o.rejoin && !o.one_game) return;
  // Two players a game, and games_ended counts each player's end: with 10 games, 15 ends print as
  // 7.5 of 10 (75.0 %).
  const double players = 2.0 * o.games;
  std::printf("rejoins after the server went away: %llu\n", static_cast<unsigned long long>(r.rejoins));
  if (o.one_game)
    std::printf("games finished: %.1f of %d (%.1f %%)\n", static_cast<double>(r.games_ended) / 2, o.games,
                100.0 * static_cast<double>(r.games_ended) / players);
  std::printf("longest pause a player saw in a running game: %.2f s\n",
              static_cast<double>(r.longest_pause_us) / 1e6);
}

}  // namespace velmora::load

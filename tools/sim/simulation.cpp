/*
 * Plays a batch of games one after another with a single line-up and adds up their results. Each
 * game gets its own random source, sink and runner, while the players live on from game to game.
 * The batch stops at the first game that reports a failure, and the time spent is recorded either
 * way.
 */
#include "simulation.h"

#include <chrono>

#include "game_printer.h"
#include "game_runner.h"
#include "gamelog/tee_sink.h"
#include "rules/ajustes.h"

namespace escoba::sim {

std::vector<int> seats_in_play(std::size_t players) {
  if (players == 4) return {1, 2, 3, 4};
  return {1, 3};
}

lineup make_lineup(const std::vector<Policy>& players) {
  lineup l;
  const std::vector<int> seats = seats_in_play(players.size());
  for (std::size_t i = 0; i < seats.size(); ++i) {
    l.owned.push_back(make_seat_player(players[i]));
    // `seats` only borrows; `owned` keeps the player alive. Two policies fill indexes 0 and 2 and
    // leave 1 and 3 null.
    l.seats[seats[i] - 1] = l.owned.back().get();
    l.names.emplace_back(policy_name(players[i]));
  }
  return l;
}

namespace {

void add_game(SimTotals& t, const game_result& g) {
  ++t.games;
  t.deals += g.deals;
  t.turns += g.turns;
  t.escobas += g.escobas;
  t.claims += g.claims;
  // Exactly one winner counts as a win and any other number as a draw, so wins and draws add up to
  // games.
  if (g.final.ganadores.size() == 1)
    ++t.wins[g.final.ganadores[0] - 1];
  else
    ++t.draws;
}

// The sink for one game: the log, the printer, both, or none.
game_event_sink* sink_for(game_event_sink* log, game_event_sink* printer,
                          std::unique_ptr<tee_sink>& both) {
  if (log && printer) {
    both = std::make_unique<tee_sink>(*printer, *log);
    return both.get();
  }
  return log ? log : printer;
}

}  // namespace

batch_result run_games(const SimOptions& o, std::ostream* print, game_event_sink* log) {
  batch_result out;
  lineup l = make_lineup(o.players);
  const unsigned n = static_cast<unsigned>(l.names.size());
  const ajustes_partida a = ajustes_un_jugador(n, fuerza::dificil);
  const auto start = std::chrono::steady_clock::now();
  for (std::int64_t g = 0; g < o.games; ++g) {
    const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(g);
    seeded_random rnd(seed);
    std::unique_ptr<game_printer> printer;
    if (print && g == 0) printer = std::make_unique<game_printer>(*print, n);
    // `printer` and `both` are declared before the runner, so they are destroyed after it.
    std::unique_ptr<tee_sink> both;
    game_runner runner(a, l.seats, rnd, sink_for(log, printer.get(), both));
    const game_result r = runner.play(static_cast<int>(g + 1), l.names);
    if (!r.failure.empty()) {
      // The broken game is left out of the totals; its seed is enough to play it again.
      out.failure = r.failure;
      out.failed_seed = seed;
      out.failed_game = g + 1;
      break;
    }
    add_game(out.totals, r);
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  out.totals.seconds = spent.count();
  return out;
}

}  // namespace escoba::sim

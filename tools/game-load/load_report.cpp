/*
 * Prints a finished run's figures to stdout as plain lines of text. The three public functions
 * each take counts already summed over the load threads and share print_quantiles for their
 * latency lines. They take those counts by non-const reference because the sample vectors are
 * handed on as mutable references. main calls print_figures last, which keeps the two core-second
 * rates at the very end of the output.
 */
#include "tools/game-load/load_report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

namespace velmora::load {

namespace {

// std::uint64_t is unsigned long on some platforms and unsigned long long on others; the cast
// makes the argument match %llu on both.
unsigned long long ull(std::uint64_t n) { return static_cast<unsigned long long>(n); }

void print_quantiles(const char* what, std::vector<std::uint32_t>& samples, const char* unit) {
  std::printf("%s: p50 %.0f %s, p99 %.0f %s, p999 %.0f %s (%zu)\n", what, quantile_us(samples, 0.5), unit,
              quantile_us(samples, 0.99), unit, quantile_us(samples, 0.999), unit, samples.size());
}

void print_signals(const ScenarioCounts& s) {
  std::printf("server answers seen:");
  // kSignals and s.signals run in parallel: entry i of one names the count in entry i of the
  // other. The %.*s form takes the length as an int, so a name needs no terminating zero.
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    std::printf(" %.*s %llu", static_cast<int>(kSignals[i].size()), kSignals[i].data(), ull(s.signals[i]));
  std::printf("\n");
}

}  // namespace

// The subtraction is capped at the sample count because the sizes are unsigned: 1000 logins with
// 50 games leave 900 idle ones, while 60 logins leave 0 instead of wrapping round to a huge
// number.
void print_ramp(const RampFigures& ramp, LoadCounts& c, const LoadOptions& o) {
  // The game players logged in too.
  const auto logged_in = c.logins_us.size() - std::min<std::size_t>(c.logins_us.size(), 2 * o.games);
  std::printf("ramp: %d idle players at %.0f a second over %.2f s; logged in: %zu\n", o.idle, o.ramp_rate,
              ramp.seconds, logged_in);
  std::printf("ramp: server CPU %.2f s, %.3f ms per login\n", ramp.server_cpu,
              logged_in ? 1000.0 * ramp.server_cpu / static_cast<double>(logged_in) : 0.0);
  print_quantiles("login round trip (all players)", c.logins_us, "us");
}

void print_scenarios(ScenarioCounts& s, const LoadOptions& o) {
  if (o.churn <= 0 && o.stall <= 0) return;
  std::printf("scenarios (whole run, warm-up included): churn %.1f leaves/s, stall share %.3f\n", o.churn, o.stall);
  std::printf("churn: logouts %llu, dropped connections %llu; stalls: mute %llu, deaf %llu, cut by the player %llu\n",
              ull(s.logouts), ull(s.drops), ull(s.mute_stalls), ull(s.deaf_stalls), ull(s.stalls_outlasted));
  std::printf("reconnects: %llu\n", ull(s.reconnects));
  print_signals(s);
  print_quantiles("login round trip (reconnects)", s.relogins_us, "us");
  print_quantiles("mute stall to expulsion", s.mute_expelled_ms, "ms");
}

void print_figures(LoadCounts& c, const Window& w, const LoadOptions& o) {
  const double messages = static_cast<double>(c.frames_sent + c.frames_received);
  const double moves = static_cast<double>(c.moves_relayed);
  const double cpu = w.server_cpu_seconds;
  // The string built for the open-loop text is a temporary that lives until the whole printf call
  // ends, so its c_str() stays valid while it is printed.
  std::printf("mode: %s%s%s\n",
              o.open_loop > 0 ? ("open loop, " + std::to_string(o.open_loop) + " moves/s").c_str() : "closed loop",
              o.private_rooms ? ", private rooms" : "", o.spin ? ", spinning clients" : "");
  std::printf("games at once: %d (%d players), finished in the window: %llu, refusals: %llu\n", o.games,
              2 * o.games, ull(c.games_finished), ull(c.refusals));
  std::printf("window: %.2f s; server CPU: %.2f s; server threads: %ld; cores here: %u\n", w.wall_seconds, cpu,
              w.server_threads, std::thread::hardware_concurrency());
  std::printf("relayed moves/s: %.0f\n", moves / w.wall_seconds);
  std::printf("WebSocket messages (in + out)/s: %.0f\n", messages / w.wall_seconds);
  std::printf("move round trip: p50 %.0f us, p99 %.0f us, p999 %.0f us\n", quantile_us(c.round_trips_us, 0.5),
              quantile_us(c.round_trips_us, 0.99), quantile_us(c.round_trips_us, 0.999));
  // CPU time advances in clock ticks, so a server that did almost nothing can show none at all;
  // both rates then print 0 instead of dividing by zero.
  std::printf("moves per server core-second: %.0f\n", cpu > 0 ? moves / cpu : 0.0);
  std::printf("messages per server core-second: %.0f\n", cpu > 0 ? messages / cpu : 0.0);
}

}  // namespace velmora::load

// The zone on one thread, driven by the tests' scripted devices: whole games
// (moves and messages a second, in and out) and the heap memory of many
// started games. The devices' own work is included, so the zone alone is
// faster than these figures say.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "device.h"

namespace velmora::server::game::testing {
namespace {

// Heap bytes in use (resident memory would count what earlier runs freed).
std::int64_t heap_bytes() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

void BM_WholeGames(benchmark::State& state) {
  Harness h(test_settings(), 99);
  Device x(h, h.arrive("ana"), "ana"), y(h, h.arrive("bea"), "bea");
  h.join(x.connection(), "Salón 1");
  h.join(y.connection(), "Salón 1");
  std::int64_t games = 0;
  const std::int64_t requests0 = h.requests(), events0 = h.events();
  for (auto _ : state) {
    h.ext(x.connection(), "ready", {{"okready", "ok"}});
    h.ext(y.connection(), "ready", {{"okready", "ok"}});
    while (!(x.over && y.over))
      if (!x.step(false) && !y.step(false)) break;
    x.over = y.over = false;
    x.read();
    y.read();
    h.clear();
    ++games;
  }
  std::int64_t moves = 0;
  for (const GameRecord& r : h.observed().records)
    for (const std::string& line : r.lines) moves += line.rfind(R"({"ev":"play")", 0) == 0;
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["messages/s"] = benchmark::Counter(
      static_cast<double>(h.requests() - requests0 + h.events() - events0), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGames)->Unit(benchmark::kMillisecond);

// Private games, so their number is not bounded by the public rooms.
void BM_ManyStartedGames(benchmark::State& state) {
  const int games = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::int64_t before = heap_bytes();
    ZoneSettings s = test_settings();
    s.max_users = 2 * games;
    auto h = std::make_unique<Harness>(s, 5);
    for (int g = 0; g < games; ++g) {
      const std::string host = "a" + std::to_string(g);
      const ConnectionId a = h->arrive(host), b = h->arrive("b" + std::to_string(g));
      h->ext(a, "amigoaconectar", {{"amigo", "b" + std::to_string(g)}});
      h->join(b, host);
      h->ext(a, "ready", {{"okready", "ok"}});
      h->ext(b, "ready", {{"okready", "ok"}});
      h->clear(a);
      h->clear(b);
    }
    const double kib = static_cast<double>(heap_bytes() - before) / 1024;
    state.counters["games"] = static_cast<double>(h->zone().metrics().games);
    state.counters["heap MiB"] = kib / 1024;
    state.counters["KiB/game"] = kib / games;
  }
}
BENCHMARK(BM_ManyStartedGames)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::server::game::testing

BENCHMARK_MAIN();

// The capture search of one turn (combination lists, then the capture list of
// a 3-card hand) on random tables of 1 to 12 cards.
#include <benchmark/benchmark.h>

#include "bench_tables.h"
#include "rules/posibilidades.h"

namespace escoba {
namespace {

void BM_CaptureSearch(benchmark::State& state) {
  const std::vector<bench_turn> turns = random_turns(static_cast<int>(state.range(0)), 1024, 1);
  combinaciones combis;
  std::vector<posibles> posibilidades;
  std::size_t i = 0;
  std::int64_t captures = 0;
  for (auto _ : state) {
    const bench_turn& t = turns[i++ & 1023];
    calculaposibilidades(t.table, combis);
    rellenaposibilidades(t.hand, t.table, combis, posibilidades);
    captures += static_cast<std::int64_t>(posibilidades.size());
    benchmark::DoNotOptimize(posibilidades.data());
  }
  state.counters["captures/search"] =
      benchmark::Counter(static_cast<double>(captures), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CaptureSearch)->DenseRange(1, 12);

}  // namespace
}  // namespace escoba

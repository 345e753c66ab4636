// The message codec's cost per message: decoding a move request and encoding
// the relay and a room listing.

#include <benchmark/benchmark.h>

#include "protocol/codec.h"

namespace {

using namespace velmora::protocol;

// A raw string, so the quotes of the JSON need no escaping.
const std::string kMove =
    R"({"type":"extension","fields":{"cmd":{"s":"echacarta"},"params":{"o":{"envcartasselecc":{"ia":[7,28]}}},"room":{"i":12}}})";

void Decode(benchmark::State& state) {
  // Without `DoNotOptimize` the compiler could drop a result that nobody reads, and the work with
  // it.
  for (auto _ : state) benchmark::DoNotOptimize(decode(kMove));
  // One message per iteration, so the item rate reads as messages per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Decode);

void EncodeRelay(benchmark::State& state) {
  // Built before the loop, so only the encoding is timed.
  Message relay{"extension_response", {{"cmd", "echacarta"}, {"params", Object{{"cartasselecc", IntArray{7, 28}}}}, {"room", 12}}};
  for (auto _ : state) benchmark::DoNotOptimize(encode(relay));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EncodeRelay);

void EncodeGroupListing(benchmark::State& state) {
  Object params;
  // The keys run from room0 to room49, all different, so `emplace` drops none.
  for (int i = 0; i < 50; ++i)
    params.emplace("room" + std::to_string(i),
                   ValueArray{0, 2, TextArray{"Ana", "Bea"}, TextArray{"", ""}, "Salón " + std::to_string(i + 1), true, 1});
  Message datos{"extension_response", {{"cmd", "datos"}, {"params", params}}};
  for (auto _ : state) benchmark::DoNotOptimize(encode(datos));
  // An item here is the whole listing of fifty rooms.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EncodeGroupListing);

}  // namespace

BENCHMARK_MAIN();

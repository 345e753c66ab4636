// Frames of a busy table drawn by the SDL software renderer into memory, at
// 1x (500 x 700 pixels) and 2x (1000 x 1400). Each frame moves the 10 flying
// cards one step and runs the loop's frame path: the stage sees the change and
// its painter draws the whole table. Time is per displayed frame; fps counts
// them against the wall clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "busy_table.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/loop/virtual_event_loop.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"

namespace velmora::bench {
namespace {

using platform::sdl::OffscreenRenderer;
using platform::sdl::RenderResources;

// One frame slot at 60 frames a second, at most.
constexpr platform::TimeMs kFrameMs = 17;

const platform::Library& library() {
  static const platform::Library lib = [] {
    platform::Library l(platform::Library::default_asset_root());
    l.load_all();
    return l;
  }();
  return lib;
}

// The table on the virtual clock with an offscreen painter; a fresh
// RenderResources means nothing is rasterized or parsed yet.
struct Scene {
  explicit Scene(double scale)
      : resources(library().asset_root()),
        stage(loop),
        out(resources, stage.stage_width(), stage.stage_height(), scale),
        table(stage, library()) {
    stage.set_painter(&out);
    stage.set_text_measurer(&resources.fonts);
  }
  ~Scene() { stage.set_painter(nullptr); }
  platform::VirtualEventLoop loop;
  RenderResources resources;
  platform::Stage stage;
  OffscreenRenderer out;
  BusyTable table;
};

bool ready(benchmark::State& state, const platform::sdl::SdlLibrary& sdl, const Scene& scene) {
  if (!sdl.ok()) state.SkipWithError(sdl.error().c_str());
  else if (!scene.out.ok()) state.SkipWithError(scene.out.error().c_str());
  else if (scene.table.cards() != BusyTable::kCards) state.SkipWithError("the library has no card clip");
  else return true;
  return false;
}

void report(benchmark::State& state, const Scene& scene, std::uint64_t frames) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames/iter"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["textures"] = static_cast<double>(scene.out.textures().size());
  state.counters["texture_MB"] = static_cast<double>(scene.out.textures().bytes()) / (1 << 20);
}

// Steady play: every card's art is cached after the first frames.
void BM_BusyTableFrame(benchmark::State& state) {
  platform::sdl::SdlLibrary sdl(false);
  Scene scene(static_cast<double>(state.range(0)));
  if (!ready(state, sdl, scene)) return;
  for (int i = 0; i < 2 * table::kFlightSteps; ++i) {  // warm the cache over a whole round trip
    scene.table.step();
    scene.loop.advance(kFrameMs);
  }
  const std::uint64_t first = scene.loop.frame_count();
  for (auto _ : state) {
    scene.table.step();
    scene.loop.advance(kFrameMs);
  }
  report(state, scene, scene.loop.frame_count() - first);
}
BENCHMARK(BM_BusyTableFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Nothing moves but the table is drawn again (a window uncovered).
void BM_StillTableFrame(benchmark::State& state) {
  platform::sdl::SdlLibrary sdl(false);
  Scene scene(static_cast<double>(state.range(0)));
  if (!ready(state, sdl, scene)) return;
  scene.loop.advance(kFrameMs);
  const std::uint64_t first = scene.loop.frame_count();
  for (auto _ : state) {
    scene.stage.mark_dirty();
    scene.loop.advance(kFrameMs);
  }
  report(state, scene, scene.loop.frame_count() - first);
}
BENCHMARK(BM_StillTableFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first pass of the flights on a new output: every flying card meets new
// sizes and angles, so each frame rasterizes up to 10 pictures. Time is per
// frame, on the wall clock (the set-up of each pass is left out).
void BM_FlightFirstPass(benchmark::State& state) {
  platform::sdl::SdlLibrary sdl(false);
  for (auto _ : state) {
    Scene scene(static_cast<double>(state.range(0)));
    if (!ready(state, sdl, scene)) return;
    scene.loop.advance(kFrameMs);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < table::kFlightSteps; ++i) {
      scene.table.step();
      scene.loop.advance(kFrameMs);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / table::kFlightSteps);
  }
}
BENCHMARK(BM_FlightFirstPass)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The first frame of a new output: every SVG parsed and rasterized.
void BM_BusyTableFirstFrame(benchmark::State& state) {
  platform::sdl::SdlLibrary sdl(false);
  std::uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>(static_cast<double>(state.range(0)));
    if (!ready(state, sdl, *scene)) return;
    state.ResumeTiming();
    scene->loop.advance(kFrameMs);
    frames += scene->loop.frame_count();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["frames/iter"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BusyTableFirstFrame)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmora::bench

#pragma once
// The figures escoba-load prints. The headline block comes last, and its
// last two lines are moves and messages per server core-second.

#include "tools/game-load/load_figures.h"
#include "tools/game-load/load_options.h"

namespace velmora::load {

struct Window {
  double wall_seconds = 0;
  double server_cpu_seconds = 0;
  long server_threads = 0;
};

struct RampFigures {
  double seconds = 0;
  double server_cpu = 0;
};

void print_ramp(const RampFigures& ramp, LoadCounts& c, const LoadOptions& o);
// Churn and stall figures, when either ran.
void print_scenarios(ScenarioCounts& s, const LoadOptions& o);
void print_figures(LoadCounts& c, const Window& w, const LoadOptions& o);

}  // namespace velmora::load

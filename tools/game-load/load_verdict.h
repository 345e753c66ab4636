#pragma once
// Whether a load run measured anything: a run whose games never relayed a
// move (players refused a seat, rate-limited, or never logged in) has no
// figures worth printing as if they were some, and says why.

#include <optional>
#include <string>

#include "tools/game-load/load_figures.h"
#include "tools/game-load/load_options.h"

namespace velmora::load {

// Why the run measured nothing; nullopt when it measured something.
std::optional<std::string> nothing_measured(const LoadCounts& c, const LoadOptions& o);

}  // namespace velmora::load

#pragma once
// What the players of a run with --rejoin and --one-game saw: how many of
// the games finished and the longest pause within a running game.

#include "tools/game-load/load_figures.h"
#include "tools/game-load/load_options.h"

namespace velmora::load {

void print_rejoins(const RejoinCounts& r, const LoadOptions& o);

}  // namespace velmora::load

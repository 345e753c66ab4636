/*
 * Merges counts by summing the totals and pooling the raw samples, so that a quantile is taken
 * over all the samples together rather than averaged from partial ones.
 */
#include "tools/game-load/load_figures.h"

#include <algorithm>

namespace velmora::load {

namespace {

void append(std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void ScenarioCounts::add(const ScenarioCounts& o) {
  logouts += o.logouts;
  drops += o.drops;
  reconnects += o.reconnects;
  mute_stalls += o.mute_stalls;
  deaf_stalls += o.deaf_stalls;
  stalls_outlasted += o.stalls_outlasted;
  for (std::size_t i = 0; i < signals.size(); ++i) signals[i] += o.signals[i];
  append(relogins_us, o.relogins_us);
  append(mute_expelled_ms, o.mute_expelled_ms);
}

void RejoinCounts::add(const RejoinCounts& o) {
  rejoins += o.rejoins;
  games_ended += o.games_ended;
  // A maximum, not a total: merging pauses of 300 and 500 gives 500.
  longest_pause_us = std::max(longest_pause_us, o.longest_pause_us);
}

void LoadCounts::add(const LoadCounts& o) {
  frames_sent += o.frames_sent;
  frames_received += o.frames_received;
  moves_relayed += o.moves_relayed;
  games_finished += o.games_finished;
  refusals += o.refusals;
  append(round_trips_us, o.round_trips_us);
  append(logins_us, o.logins_us);
  scenario.add(o.scenario);
  rejoin.add(o.rejoin);
}

double quantile_us(std::vector<std::uint32_t>& samples, double q) {
  if (samples.empty()) return 0;
  // The rank is rounded down, with no interpolation: 10 samples at q 0.99 give 8.91, so index 8,
  // the ninth smallest. A q above 1 would run past the end.
  auto at = samples.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(samples.size() - 1));
  // Reorders the caller's vector only as far as needed to put the right value at this position;
  // later calls with another q still work.
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

}  // namespace velmora::load

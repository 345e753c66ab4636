#include "tools/game-load/load_figures.h"

#include <algorithm>

namespace velmora::load {

void LoadCounts::add(const LoadCounts& o) {
  frames_sent += o.frames_sent;
  frames_received += o.frames_received;
  moves_relayed += o.moves_relayed;
  games_finished += o.games_finished;
  refusals += o.refusals;
  round_trips_us.insert(round_trips_us.end(), o.round_trips_us.begin(), o.round_trips_us.end());
  logins_us.insert(logins_us.end(), o.logins_us.begin(), o.logins_us.end());
}

double quantile_us(std::vector<std::uint32_t>& samples, double q) {
  if (samples.empty()) return 0;
  auto at = samples.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

}  // namespace velmora::load

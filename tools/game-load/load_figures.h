#pragma once
// What one load thread counts, merged at the end into the printed figures.

#include <cstdint>
#include <vector>

namespace velmora::load {

struct LoadCounts {
  std::uint64_t frames_sent = 0;      // requests the players sent (server in)
  std::uint64_t frames_received = 0;  // events they got (server out)
  std::uint64_t moves_relayed = 0;    // own moves whose relay came back
  std::uint64_t games_finished = 0;
  std::uint64_t refusals = 0;
  std::vector<std::uint32_t> round_trips_us;  // one a relayed move
  std::vector<std::uint32_t> logins_us;       // connect to login event, one a player, measuring or not

  void add(const LoadCounts& other);
};

// The q-quantile (0..1) of the samples, in microseconds; 0 when there are none.
double quantile_us(std::vector<std::uint32_t>& samples, double q);

}  // namespace velmora::load

#pragma once
// The edge's own counters, beside the zone's, for /metrics.

#include <cstdint>

namespace velmora::server::game {

struct EdgeMetrics {
  std::uint64_t messages_in = 0;    // frames read
  std::uint64_t messages_out = 0;   // frames queued for writing
  std::uint64_t refused = 0;        // requests answered with request_error
  double messages_per_second = 0;   // in + out over the last whole second
};

}  // namespace velmora::server::game

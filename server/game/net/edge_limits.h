#pragma once
// What the network edge allows one connection: frame size, request rate,
// events waiting to be written, and the heartbeat's timing. docs/protocol.md
// lists the same defaults.

#include <chrono>
#include <cstddef>

#include "protocol/codec.h"

namespace velmora::server::game {

struct EdgeLimits {
  protocol::DecodeLimits decode;               // frame size, depth, value count
  double rate_per_second = 40;                 // requests refilled each second
  double rate_burst = 80;                      // requests that may come at once
  int flood_drops = 200;                       // drops in a row before closing
  std::size_t max_queued_events = 4096;        // unwritten events before closing
  std::chrono::milliseconds heartbeat_interval{5000};
  std::chrono::milliseconds heartbeat_timeout{10000};
  std::size_t max_pending_logins = 2000;       // token checks waiting in the pool
};

}  // namespace velmora::server::game

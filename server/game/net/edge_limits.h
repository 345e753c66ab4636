#pragma once
// What the network edge allows one connection: frame size, request rate,
// events and bytes waiting to be written, the time to log in, and the
// heartbeat's timing. docs/protocol.md
// lists the same defaults.

#include <chrono>
#include <cstddef>

#include "protocol/codec.h"
#include "server/game/net/login_gate.h"

namespace velmora::server::game {

struct EdgeLimits {
  protocol::DecodeLimits decode;               // frame size, depth, value count
  double rate_per_second = 40;                 // requests refilled each second
  double rate_burst = 80;                      // requests that may come at once
  int flood_drops = 200;                       // drops in a row before closing
  std::size_t max_queued_events = 4096;        // unwritten events before closing
  std::size_t max_queued_bytes = 4u << 20;     // unwritten bytes before closing
  std::chrono::milliseconds heartbeat_interval{5000};
  std::chrono::milliseconds heartbeat_timeout{10000};
  std::size_t max_pending_logins = 2000;       // token checks waiting in the pool
  LoginLimits login;                           // connections not logged in yet
};

}  // namespace velmora::server::game

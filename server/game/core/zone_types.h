#pragma once
// The small shared vocabulary of the zone and its edge: connection ids, the
// caller's clock, and the events the zone hands back for delivery.

#include <cstdint>
#include <vector>

#include "protocol/message.h"
#include "server/game/core/shared_message.h"

namespace velmora::server::game {

using ConnectionId = std::uint64_t;
// Milliseconds on a clock the caller supplies; only differences matter.
using TimeMs = std::int64_t;

// An event to one connection.
struct Outgoing {
  ConnectionId to = 0;
  SharedMessage message;
};
using Outgoings = std::vector<Outgoing>;

}  // namespace velmora::server::game

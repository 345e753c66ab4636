#pragma once
// What a session keeps about its client besides the bytes: the request
// budget (an over-budget request is answered and dropped; a client that
// keeps flooding is closed) and the heartbeat (when the client was last
// heard, whether a ping waits for its pong, whether the hub was told of a
// silence). Plain and TLS sessions share it.

#include <chrono>

#include "server/game/core/zone_types.h"
#include "server/game/net/edge_limits.h"
#include "server/game/net/token_bucket.h"

namespace velmora::server::game {

class GameHub;

class PeerWatch {
 public:
  using Clock = std::chrono::steady_clock;
  PeerWatch(const EdgeLimits& limits, Clock::time_point now);

  // True when the request goes on to the hub; otherwise the hub was told.
  bool admit(GameHub& hub, ConnectionId id, Clock::time_point now);
  // Any frame from the client, control frames included.
  void heard(GameHub& hub, ConnectionId id, Clock::time_point now);
  void ponged() { ping_in_flight_ = false; }
  // One beat: tells the hub once per silence that the client went quiet;
  // true when a ping should go out now.
  bool beat(GameHub& hub, ConnectionId id, Clock::time_point now);

 private:
  const EdgeLimits& limits_;
  TokenBucket budget_;
  Clock::time_point last_heard_;
  int drops_in_a_row_ = 0;
  bool ping_in_flight_ = false;
  bool trouble_reported_ = false;
};

}  // namespace velmora::server::game

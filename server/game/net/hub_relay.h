#pragma once
// What a hub asks of a cluster edge that carries players between nodes:
// a connection whose player the zone of another node now holds has its
// requests, its end and its heartbeat trouble carried there instead of
// going to this zone.

#include <string_view>

#include "protocol/message.h"
#include "server/game/core/zone_types.h"

namespace velmora::server::game {

class HubRelay {
 public:
  virtual ~HubRelay() = default;
  // False when the connection's player is held here.
  virtual bool carry_request(ConnectionId c, const protocol::Message& request) = 0;
  // The same for a frame as it came, unread; also false when the frame
  // cannot go as it is.
  virtual bool carry_frame(ConnectionId c, std::string_view frame) = 0;
  virtual bool carry_close(ConnectionId c, bool deliberate) = 0;
  virtual bool carry_heartbeat(ConnectionId c, bool missed) = 0;
};

}  // namespace velmora::server::game

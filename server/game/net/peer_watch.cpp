/*
 * Meters a client's requests against a token budget and turns its silences into hub notices, with
 * frames heard and periodic beats sharing one last-heard time and one reported flag.
 */
#include "server/game/net/peer_watch.h"

#include <spdlog/spdlog.h>

#include "server/game/net/game_hub.h"

namespace velmora::server::game {

PeerWatch::PeerWatch(const EdgeLimits& limits, Clock::time_point now)
    : limits_(limits), budget_(limits.rate_per_second, limits.rate_burst, now), last_heard_(now) {}

bool PeerWatch::admit(GameHub& hub, ConnectionId id, Clock::time_point now) {
  if (budget_.take(now)) {
    drops_in_a_row_ = 0;
    return true;
  }
  // With flood_drops at 3, two drops in a row are refused and the third loses the connection; one
  // admitted request restarts the count.
  if (++drops_in_a_row_ >= limits_.flood_drops) {
    spdlog::info("connection {}: closed for flooding", id);
    hub.lose(id, "flood");
  } else {
    hub.refuse(id, "rate_limited", "too many requests");
  }
  return false;
}

void PeerWatch::heard(GameHub& hub, ConnectionId id, Clock::time_point now) {
  last_heard_ = now;
  if (!trouble_reported_) return;
  trouble_reported_ = false;
  hub.heartbeat_answered(id);
}

bool PeerWatch::beat(GameHub& hub, ConnectionId id, Clock::time_point now) {
  if (!trouble_reported_ && now - last_heard_ >= limits_.heartbeat_timeout) {
    trouble_reported_ = true;
    hub.heartbeat_missed(id);
  }
  // No second ping goes out until ponged() clears the flag.
  if (ping_in_flight_) return false;
  ping_in_flight_ = true;
  return true;
}

}  // namespace velmora::server::game

#include "server/game/core/zone.h"

namespace velmora::server::game {

struct Zone::State {
  ZoneSettings settings;
  RandomSource& random;
  ZoneObserver& observer;
};

Zone::Zone(ZoneSettings settings, RandomSource& random, ZoneObserver& observer)
    : state_(std::make_unique<State>(State{std::move(settings), random, observer})) {}
Zone::~Zone() = default;

Outgoings Zone::connected(ConnectionId, TimeMs) { return {}; }
Outgoings Zone::logged_in(ConnectionId, const identity::VerifiedIdentity&, std::string_view,
                          TimeMs) {
  return {};
}
Outgoings Zone::received(ConnectionId, const protocol::Message&, TimeMs) { return {}; }
Outgoings Zone::disconnected(ConnectionId, bool, TimeMs) { return {}; }
Outgoings Zone::heartbeat_missed(ConnectionId, TimeMs) { return {}; }
Outgoings Zone::tick(TimeMs) { return {}; }
std::optional<TimeMs> Zone::next_deadline() const { return std::nullopt; }
Outgoings Zone::shutting_down(TimeMs) { return {}; }
ZoneMetrics Zone::metrics() const { return {}; }

}  // namespace velmora::server::game

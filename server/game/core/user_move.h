#pragma once
// A user on the way from one zone of a lobby to another, where the room it
// joins or the friend it invites is: who it is, what it set, the group it
// looks at, and the requests the other zone is to handle on arrival.

#include <optional>
#include <string>
#include <vector>

#include "identity/token_verifier.h"
#include "protocol/message.h"
#include "server/game/core/zone_types.h"

namespace velmora::server::game {

using UserId = std::int64_t;

// Another zone by its name, or this one (an empty name); unavailable when
// the directory cannot tell now (what it asks is away).
struct Place {
  std::string zone;
  bool unavailable = false;
  bool here() const { return zone.empty() && !unavailable; }
};

struct UserMove {
  ConnectionId connection = 0;  // in the zone it leaves
  UserId user = 0;              // its id there, kept where it goes when free
  std::string to;               // the zone it goes to
  identity::VerifiedIdentity who;
  protocol::Object vars;
  int group = 0;
  protocol::TextArray friends;
  std::vector<protocol::Message> requests;
  int hops = 1;  // moves in a row for the same requests
};

// At most this many moves in a row: a room whose claim keeps moving is
// refused rather than chased.
inline constexpr int kMaxHops = 3;

protocol::Object move_object(const UserMove& move);
std::optional<UserMove> move_from(const protocol::Object& o);

}  // namespace velmora::server::game

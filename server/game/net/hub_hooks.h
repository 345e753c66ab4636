#pragma once
// What a hub asks of a cluster edge, when it has one: to write each zone
// call's game steps before the call's events go out, and to look for a
// login's running game elsewhere before the zone hears of the login.

#include <functional>
#include <string>

#include "identity/token_verifier.h"
#include "server/game/core/game_write.h"
#include "server/game/core/zone_types.h"

namespace velmora::server::game {

class HubHooks {
 public:
  virtual ~HubHooks() = default;
  // `deliver` runs with `out` once `writes` are on record, in call order.
  virtual void pass(GameWrites writes, Outgoings out, std::function<void(Outgoings)> deliver) = 0;
  // The login on connection `c` for `zone` goes on with `go_on`, unless the
  // edge hands it to the node that holds its game.
  virtual void before_login(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone,
                            std::function<void()> go_on) = 0;
};

}  // namespace velmora::server::game

#pragma once
// What a hub asks of a cluster edge, when it has one: to write each zone
// call's game steps before the call's events go out, and to look for a
// login's running game elsewhere before the zone hears of the login.

#include <functional>

#include "identity/token_verifier.h"
#include "server/game/core/game_write.h"
#include "server/game/core/zone_types.h"

namespace velmora::server::game {

class HubHooks {
 public:
  virtual ~HubHooks() = default;
  // `deliver` runs with `out` once `writes` are on record, in call order.
  virtual void pass(GameWrites writes, Outgoings out, std::function<void(Outgoings)> deliver) = 0;
  virtual void before_login(const identity::VerifiedIdentity& who, std::function<void()> go_on) = 0;
};

}  // namespace velmora::server::game

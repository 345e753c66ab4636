#pragma once
// How often one user may enter a group. Each entry (and the leave that
// follows) is told to every viewer of the group, so an account toggling a
// group as fast as its request rate allows would have the server send the
// whole group's rooms to every viewer dozens of times a second. A person
// taps a group far less often than this allows.

#include <algorithm>

#include "server/game/core/zone_types.h"

namespace velmora::server::game {

class GroupChangeBudget {
 public:
  static constexpr double kPerSecond = 2;  // entries refilled a second
  static constexpr double kBurst = 4;      // entries at once

  // Spends one entry at `now`; false when none is left.
  bool take(TimeMs now) {
    if (last_ != kNever) tokens_ = std::min(kBurst, tokens_ + static_cast<double>(now - last_) * kPerSecond / 1000);
    last_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  static constexpr TimeMs kNever = -1;
  double tokens_ = kBurst;
  TimeMs last_ = kNever;
};

}  // namespace velmora::server::game

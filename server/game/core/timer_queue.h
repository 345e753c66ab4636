#pragma once
// Due times of the zone's time limits, one per key at most. Keys name what
// waits (a room's game, a user's heartbeat, an invitation...), so a new due
// time for a key replaces the old one and the queue never holds stale entries.

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/game/core/zone_types.h"

namespace velmora::server::game {

enum class TimerKind : std::uint8_t { game, heartbeat, invitation, rejoin };

struct TimerKey {
  TimerKind kind = TimerKind::game;
  std::uint64_t id = 0;
  auto operator<=>(const TimerKey&) const = default;
};

class TimerQueue {
 public:
  // Sets (or replaces) the due time of `key`; nullopt cancels it.
  void set(TimerKey key, std::optional<TimeMs> at);
  void cancel(TimerKey key) { set(key, std::nullopt); }
  std::optional<TimeMs> next() const;
  // Removes and returns every key due by `now`, earliest first.
  std::vector<TimerKey> take_due(TimeMs now);
  std::size_t size() const { return queue_.size(); }

 private:
  static std::uint64_t packed(TimerKey k) {
    return static_cast<std::uint64_t>(k.kind) << 56 | (k.id & 0x00ff'ffff'ffff'ffffULL);
  }
  std::set<std::pair<TimeMs, TimerKey>> queue_;
  std::unordered_map<std::uint64_t, TimeMs> due_;
};

}  // namespace velmora::server::game

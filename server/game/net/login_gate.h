#pragma once
// The connections that have not logged in yet: each has a deadline counted
// from its opening, whatever it sends meanwhile (pongs and refused requests
// included), and there are at most `max_waiting` of them, at most
// `max_per_address` from one source address. When a new connection finds the
// waiting room full, the oldest waiting connection (of its own address when
// that address is at its cap) makes room, so a flood of idle connections
// cannot keep a real player from logging in; a connection whose login is
// being checked is never the one that makes room. Pure bookkeeping: the hub
// closes what it is told to.

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/game/core/zone_types.h"

namespace velmora::server::game {

struct LoginLimits {
  std::chrono::milliseconds deadline{10'000};  // from opening to a logged-in user
  std::size_t max_waiting = 1024;              // not logged in, server-wide
  std::size_t max_per_address = 64;            // not logged in, from one address
};

class LoginGate {
 public:
  using Clock = std::chrono::steady_clock;
  explicit LoginGate(LoginLimits limits) : limits_(limits) {}

  // A new connection from `address`: the waiting connections to close to make
  // room for it, oldest first. `c` itself is in the answer when nothing could
  // make room (every other one is being checked).
  std::vector<ConnectionId> admit(ConnectionId c, const std::string& address, Clock::time_point now);
  // Its login is being checked (true) or was answered (false).
  void checking(ConnectionId c, bool on);
  // Logged in or closed: no longer waiting.
  void leave(ConnectionId c);
  // The waiting connections whose deadline has passed.
  std::vector<ConnectionId> expired(Clock::time_point now) const;
  std::optional<Clock::time_point> next_deadline() const;
  std::size_t waiting() const { return waiting_.size(); }

 private:
  struct Waiting {
    std::string address;
    Clock::time_point deadline;
    bool checking = false;
  };
  // The oldest waiting connection that is not being checked, from `address`
  // when given; 0 when there is none.
  ConnectionId oldest_idle(const std::string* address) const;
  void make_room(ConnectionId c, const std::string* address, std::vector<ConnectionId>& closed);

  LoginLimits limits_;
  std::map<ConnectionId, Waiting> waiting_;  // ids grow with time: oldest first
  std::unordered_map<std::string, std::size_t> per_address_;
};

}  // namespace velmora::server::game

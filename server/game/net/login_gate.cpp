/*
 * Keeps the waiting connections in a map ordered by id, with a count per address beside it. admit
 * adds to both and leave takes from both, so the two must change together. Connections evicted by
 * admit are already forgotten here, while those listed by expired stay until leave is called.
 */
#include "server/game/net/login_gate.h"

namespace velmora::server::game {

std::vector<ConnectionId> LoginGate::admit(ConnectionId c, const std::string& address, Clock::time_point now) {
  std::vector<ConnectionId> closed;
  if (per_address_[address] >= limits_.max_per_address) make_room(c, &address, closed);
  // A place freed for the address is also free server-wide, so one admission evicts at most one
  // connection.
  if (closed.empty() && waiting_.size() >= limits_.max_waiting) make_room(c, nullptr, closed);
  // Here c itself was refused, so it is neither recorded nor counted.
  if (!closed.empty() && closed.back() == c) return closed;
  waiting_[c] = Waiting{address, now + limits_.deadline};
  ++per_address_[address];
  return closed;
}

void LoginGate::make_room(ConnectionId c, const std::string* address, std::vector<ConnectionId>& closed) {
  const ConnectionId oldest = oldest_idle(address);
  // Id 0 stands for none, so no real connection may carry it.
  if (oldest == 0) return closed.push_back(c);
  leave(oldest);
  closed.push_back(oldest);
}

ConnectionId LoginGate::oldest_idle(const std::string* address) const {
  for (const auto& [id, w] : waiting_)
    if (!w.checking && (!address || w.address == *address)) return id;
  return 0;
}

void LoginGate::checking(ConnectionId c, bool on) {
  if (auto it = waiting_.find(c); it != waiting_.end()) it->second.checking = on;
}

void LoginGate::leave(ConnectionId c) {
  auto it = waiting_.find(c);
  if (it == waiting_.end()) return;
  // The count is settled first because its key is read from the entry erased below.
  auto count = per_address_.find(it->second.address);
  if (--count->second == 0) per_address_.erase(count);
  waiting_.erase(it);
}

std::vector<ConnectionId> LoginGate::expired(Clock::time_point now) const {
  std::vector<ConnectionId> due;
  // Deadlines grow with the ids, so the first one not due ends the search.
  for (const auto& [id, w] : waiting_) {
    // A deadline equal to now is already due.
    if (w.deadline > now) break;
    due.push_back(id);
  }
  return due;
}

std::optional<LoginGate::Clock::time_point> LoginGate::next_deadline() const {
  if (waiting_.empty()) return std::nullopt;
  return waiting_.begin()->second.deadline;
}

}  // namespace velmora::server::game

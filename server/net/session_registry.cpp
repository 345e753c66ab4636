/*
 * Tracks live sessions by ticket without owning them, so a registered session can still be
 * destroyed at any time.
 */
#include "server/net/session_registry.h"

#include <vector>

namespace velmora::net {

SessionRegistry::Ticket SessionRegistry::add(std::weak_ptr<Closable> session) {
  std::lock_guard lock(mutex_);
  // Tickets count up from 1 and are not reused, so a late remove cannot hit another session.
  sessions_.emplace(++next_, std::move(session));
  return next_;
}

void SessionRegistry::remove(Ticket ticket) {
  std::lock_guard lock(mutex_);
  sessions_.erase(ticket);
}

void SessionRegistry::close_all() {
  std::vector<std::shared_ptr<Closable>> live;
  {
    std::lock_guard lock(mutex_);
    for (auto& [ticket, weak] : sessions_)
      if (auto session = weak.lock()) live.push_back(std::move(session));
  }
  // Outside the lock: a session may remove itself while closing.
  for (auto& session : live) session->close();
}

}  // namespace velmora::net

#pragma once
// The online table's way back after its connection ends under a running
// game: the app connects again to the same address, after 0.5 s, 1 s, 2 s
// and then every 4 s, for as long as the server keeps a dropped player's
// seat (90 s); the login that follows gets the seat back ("reanuda"). A
// connection the server ended for this player (replaced by another login,
// expelled, logged out) or that the app ended itself does not come back.

#include <functional>
#include <string_view>

#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"

namespace velmora::online {

class TableReconnection {
 public:
  static constexpr platform::TimeMs kSeatKeptMs = 90'000;
  TableReconnection(platform::EventLoop& loop, std::function<void()> connect);

  // Whether a connection that ended for `reason` is worth coming back from.
  static bool comes_back_from(std::string_view reason);
  // Arms the next attempt; false once the seat's time is over (then idle).
  bool next_attempt();
  // Between a lost connection and the login that follows it.
  bool active() const { return since_ >= 0; }
  // Logged in again (or given up): the next loss starts counting afresh.
  void stop();

 private:
  platform::EventLoop& loop_;
  std::function<void()> connect_;
  platform::Timer timer_;
  platform::TimeMs since_ = -1;
  int attempts_ = 0;
};

}  // namespace velmora::online

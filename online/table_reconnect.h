#pragma once
// Getting back to a game under way when the connection drops at the table:
// the same address is tried again with a growing, jittered wait (0.5 s
// doubling to 4 s), the same identity logs in, and the zone seats the
// player again and redraws the table ("reanuda"). Only a drop is retried:
// the socket closed or broke, or the server went away ("shutdown", close
// 1012); a logout, a replaced login, an expulsion or our own disconnect end
// the connection for good. The attempts stop when the rejoin window since
// the drop has run out (the seat is gone by then), when the login is
// refused, or as soon as the table is left (a leave is never retried).
#include <functional>
#include <random>
#include <string>

#include "online/online_session.h"
#include "platform/loop/timer.h"

namespace velmora::online {

struct TableReconnectHooks {
  // A game under way at the table (a drop elsewhere is not ours to mend).
  std::function<bool()> at_table;
  // The drop is noticed: the table shows the trouble.
  std::function<void()> trouble;
  // Each attempt's fresh client, for whatever sends through it (the table).
  std::function<void(platform::MultiplayerClient&)> new_client;
  // Connected again: log in with the same identity.
  std::function<void(platform::MultiplayerClient&)> login;
  // No way back; `why` says what the last attempt met.
  std::function<void(const std::string& why)> gave_up;
  std::function<void(const std::string&)> log;
};

class TableReconnect {
 public:
  static constexpr platform::TimeMs kFirstWait = 500;
  static constexpr platform::TimeMs kLongestWait = 4000;

  // `window` and the waits are the network's, in wall-clock ms; a loop whose
  // clock runs `time_scale` times as fast (a sped-up headless run) gets them
  // scaled.
  TableReconnect(platform::EventLoop& loop, OnlineSession& session, platform::TimeMs window, TableReconnectHooks hooks,
                 double time_scale = 1);
  TableReconnect(const TableReconnect&) = delete;
  TableReconnect& operator=(const TableReconnect&) = delete;

  // From the drop until logged in again or given up.
  bool reconnecting() const { return dropped_at_ >= 0; }
  // Inside one of its own connects: the client being replaced is the one
  // that dropped, and the table stays for the new one. Any other connect
  // meanwhile is somebody else's.
  bool connecting() const { return connecting_; }
  // The wait before attempt `n` (from 0), jitter left out.
  static platform::TimeMs wait_before(int n);

 private:
  bool lost(const protocol::Object& fields);
  bool connected(const protocol::Object& fields);
  bool logged_in();
  bool refused(const protocol::Object& fields);
  void schedule();
  void attempt();
  void give_up(const std::string& why);
  void finish();

  platform::EventLoop& loop_;
  OnlineSession& session_;
  platform::TimeMs window_;
  TableReconnectHooks hooks_;
  double time_scale_;
  platform::Timer wait_;
  std::minstd_rand jitter_{std::random_device{}()};
  platform::TimeMs dropped_at_ = -1;
  int attempts_ = 0;
  bool connecting_ = false;
  const platform::MultiplayerClient* attempt_ = nullptr;  // the client of the last attempt
  Subscription on_lost_, on_connection_, on_login_, on_login_error_;
};

// Whether a connection that ended for `reason` may be tried again.
bool is_retryable_drop(const std::string& reason);

}  // namespace velmora::online

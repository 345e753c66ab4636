/*
 * Brings the player back to a table after a dropped connection, driven by session events and one
 * timer. A drop leads to schedule(), the timer to attempt(), a successful connection to the login
 * hook, and a login to finish(); a failed attempt returns through lost() to schedule(). The drop
 * time doubles as the state: -1 means no reconnection is under way.
 */
#include "online/table_reconnect.h"

#include <algorithm>

#include "platform/loop/one_shot.h"

namespace velmora::online {

namespace pr = protocol;

bool is_retryable_drop(const std::string& reason) { return reason == "closed" || reason == "shutdown"; }

TableReconnect::TableReconnect(platform::EventLoop& loop, OnlineSession& session, platform::TimeMs window,
                               TableReconnectHooks hooks, double time_scale)
    : loop_(loop),
      session_(session),
      window_(window),
      hooks_(std::move(hooks)),
      time_scale_(time_scale > 0 ? time_scale : 1),
      wait_(loop, kFirstWait) {
  auto& router = session_.router();
  on_lost_ = router.on_event(std::string(pr::event::kConnectionLost),
                                    [this](const pr::Object& f) { return lost(f); });
  on_connection_ = router.on_event(std::string(pr::event::kConnection),
                                          [this](const pr::Object& f) { return connected(f); });
  on_login_ = router.on_event(std::string(pr::event::kLogin), [this](const pr::Object&) { return logged_in(); });
  on_login_error_ = router.on_event(std::string(pr::event::kLoginError),
                                           [this](const pr::Object& f) { return refused(f); });
}

// Doubles from 500 ms: n = 0 gives 500, 1 gives 1000, 2 gives 2000, and from 3 on it stays at
// 4000.
platform::TimeMs TableReconnect::wait_before(int n) {
  platform::TimeMs wait = kFirstWait;
  for (int i = 0; i < n && wait < kLongestWait; ++i) wait *= 2;
  return std::min(wait, kLongestWait);
}

bool TableReconnect::lost(const pr::Object& fields) {
  const std::string reason = pr::get_text(fields, "reason").value_or("");
  if (!reconnecting()) {
    if (!is_retryable_drop(reason) || !hooks_.at_table || !hooks_.at_table()) return true;
    // Set once per drop and before schedule(), which measures the window from it. Later failures
    // leave it alone, so retries do not extend the window.
    dropped_at_ = loop_.now();
    attempts_ = 0;
    if (hooks_.log) hooks_.log("online: connection dropped at the table (" + reason + "); reconnecting");
    if (hooks_.trouble) hooks_.trouble();
    schedule();
    return true;
  }
  // A failed connect counts as retryable only here, during a reconnection; with none under way it
  // starts nothing.
  if (reason != "connect_failed" && !is_retryable_drop(reason)) give_up(reason);
  else schedule();
  return true;
}

// Jittered by up to a quarter either way, so that the players of a server
// that went away do not all come back in the same instant.
void TableReconnect::schedule() {
  // With a drop at 10000, a window of 60000 and scale 1, at 30000 there are 40000 ms left.
  const auto left = static_cast<double>(dropped_at_ - loop_.now()) + static_cast<double>(window_) * time_scale_;
  if (left <= 0) return give_up("no way back within " + std::to_string(window_ / 1000) + " s");
  const double wait = static_cast<double>(wait_before(attempts_)) * time_scale_;
  const double jittered = wait * std::uniform_real_distribution<double>(0.75, 1.25)(jitter_);
  // The wait is cut to the time left, so a last attempt still falls at the window's end: with 1200
  // ms left, a wait of 3600 becomes 1200. The first wait, 500 ms, varies between 375 and 625.
  wait_.set_interval(std::max<platform::TimeMs>(1, static_cast<platform::TimeMs>(std::min(left, jittered))));
  platform::start_once(wait_, [this] { attempt(); });
}

void TableReconnect::attempt() {
  if (!hooks_.at_table || !hooks_.at_table()) return finish();  // left meanwhile
  ++attempts_;
  connecting_ = true;
  session_.connect();
  connecting_ = false;
  // Remembered so that connected() logs in only on this attempt's client and ignores a connection
  // opened by other code.
  attempt_ = session_.client();
  if (auto* client = session_.client(); client && hooks_.new_client) hooks_.new_client(*client);
}

bool TableReconnect::connected(const pr::Object& fields) {
  if (!reconnecting() || !pr::get_bool(fields, "success").value_or(false)) return true;
  auto* client = session_.client();
  if (!client || client != attempt_) return true;
  if (!hooks_.at_table || !hooks_.at_table()) {
    // The state is cleared before disconnecting, so a loss reported for this disconnect finds no
    // reconnection to continue.
    finish();
    client->disconnect();
    return true;
  }
  if (hooks_.login) hooks_.login(*client);
  return true;
}

bool TableReconnect::logged_in() {
  // Logged before finish(), which sets the attempt count back to 0.
  if (reconnecting() && hooks_.log) hooks_.log("online: back after " + std::to_string(attempts_) + " attempt(s)");
  finish();
  return true;
}

bool TableReconnect::refused(const pr::Object& fields) {
  if (reconnecting()) give_up("login refused: " + pr::get_text(fields, "code").value_or(""));
  return true;
}

// The state is cleared before the hooks run, so they already see reconnecting() as false.
void TableReconnect::give_up(const std::string& why) {
  finish();
  if (hooks_.log) hooks_.log("online: reconnecting given up: " + why);
  if (hooks_.gave_up) hooks_.gave_up(why);
}

void TableReconnect::finish() {
  wait_.stop();
  wait_.detach_all();
  dropped_at_ = -1;
  attempts_ = 0;
  attempt_ = nullptr;
}

}  // namespace velmora::online

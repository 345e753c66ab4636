// The way back to a game after a drop at its table, on a scripted
// connection and the virtual clock: which ends are retried, the growing
// waits, the give-up when the rejoin window has run out, the login of the
// same identity once connected, and nothing at all once the table is left.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/table_reconnect.h"
#include "platform/loop/virtual_event_loop.h"
#include "platform/multiplayer/scripted_multiplayer_client.h"

namespace velmora::online {
namespace {

constexpr platform::TimeMs kWindow = 10'000;

class Reconnecting : public ::testing::Test {
 protected:
  Reconnecting() {
    TableReconnectHooks h;
    h.at_table = [this] { return at_table; };
    h.trouble = [this] { ++troubles; };
    h.new_client = [this](platform::MultiplayerClient&) { ++new_clients; };
    h.login = [this](platform::MultiplayerClient& c) {
      ++logins;
      c.login(OnlineSession::kZone, "g-ana", "token");
    };
    h.gave_up = [this](const std::string& why) {
      given_up.push_back(why);
      clients_at_give_up = new_clients;
    };
    reconnect = std::make_unique<TableReconnect>(loop, session, kWindow, std::move(h));
    session.connect();
    loop.run_ready();
  }
  // Only the newest client is alive: the session drops the others.
  platform::ScriptedMultiplayerClient& current() { return *clients.back(); }
  void logged_in() {
    protocol::Object user{{"id", 9}, {"name", "g-ana"}, {"vars", protocol::Object{}}};
    current().deliver({"login", {{"user", user}, {"zone", OnlineSession::kZone}}});
  }

  platform::VirtualEventLoop loop;
  std::vector<platform::ScriptedMultiplayerClient*> clients;  // in the order made
  bool refuse = false, at_table = true;
  OnlineSession session{loop, [this] {
                          auto c = std::make_unique<platform::ScriptedMultiplayerClient>(loop);
                          if (refuse) c->refuse_connection();
                          clients.push_back(c.get());
                          return c;
                        }, {"127.0.0.1", 9933, false}};
  std::unique_ptr<TableReconnect> reconnect;
  int troubles = 0, new_clients = 0, logins = 0;
  std::vector<std::string> given_up;
  int clients_at_give_up = -1;
};

TEST(TableReconnectWaits, DoubleFromHalfASecondUpToFour) {
  const platform::TimeMs expected[] = {500, 1000, 2000, 4000, 4000, 4000};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(TableReconnect::wait_before(n), expected[n]) << n;
}

TEST_F(Reconnecting, OnlyADropIsRetried) {
  const struct {
    const char* reason;
    bool retried;
  } cases[] = {{"closed", true},     {"shutdown", true},    {"logout", false}, {"replaced", false},
               {"expelled", false},  {"disconnect", false}, {"flood", false},  {"slow_reader", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::size_t before = clients.size();
    current().lose_connection(c.reason);
    loop.advance(1'000);
    EXPECT_EQ(clients.size(), before + (c.retried ? 1 : 0));
    if (!c.retried) session.connect();  // as the app would, by a tap
    loop.advance(100);
    if (c.retried) logged_in();
    loop.run_ready();
    EXPECT_FALSE(reconnect->reconnecting());
  }
  EXPECT_EQ(troubles, 2);
  EXPECT_EQ(logins, 2) << "the same identity logs in after each way back";
  EXPECT_TRUE(given_up.empty());
}

TEST_F(Reconnecting, AServerThatStaysAwayIsGivenUpOnceTheWindowHasRunOut) {
  refuse = true;
  current().lose_connection("closed");
  loop.run_ready();
  ASSERT_TRUE(reconnect->reconnecting());
  loop.advance(kWindow - 1);
  EXPECT_TRUE(given_up.empty());
  // 0.5 + 1 + 2 + 4 s, each a quarter longer or shorter, then 4 s more.
  EXPECT_GE(new_clients, 4);
  EXPECT_LE(new_clients, 5);
  loop.advance(60'000);
  ASSERT_EQ(given_up.size(), 1u);
  EXPECT_EQ(given_up[0], "no way back within 10 s");
  EXPECT_FALSE(reconnect->reconnecting());
  // A wait that would pass the window's end is cut to it: one last try there.
  EXPECT_LE(new_clients, 6);
  EXPECT_EQ(new_clients, clients_at_give_up) << "no attempt after giving up";
  EXPECT_EQ(logins, 0);
}

TEST_F(Reconnecting, ALoginRefusedOnTheWayBackEndsIt) {
  current().lose_connection("closed");
  loop.advance(1'000);
  ASSERT_EQ(logins, 1);
  current().deliver({"login_error", {{"code", "bad_token"}, {"reason", "expired"}}});
  loop.advance(60'000);
  ASSERT_EQ(given_up.size(), 1u);
  EXPECT_EQ(given_up[0], "login refused: bad_token");
  EXPECT_EQ(new_clients, 1);
}

TEST_F(Reconnecting, ATableLeftMeanwhileIsNeverTriedAgain) {
  current().lose_connection("closed");
  loop.run_ready();
  at_table = false;  // the exit dialog's yes
  loop.advance(60'000);
  EXPECT_EQ(new_clients, 0);
  EXPECT_FALSE(reconnect->reconnecting());
  EXPECT_TRUE(given_up.empty());
  current().lose_connection("closed");  // a drop away from the table
  loop.advance(60'000);
  EXPECT_EQ(new_clients, 0);
}

}  // namespace
}  // namespace velmora::online

// The WebSocket client against the real escoba-server: connection, logins
// with good and bad tokens, rooms, user variables, a zone command's round
// trip, events in the server's order, and every way a connection ends.

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <vector>

#include "game_servers.h"
#include "platform/multiplayer/websocket_multiplayer_client.h"
#include "tests/support/run_loop_until.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;
using platform::ConnectionLost;
using platform::MultiplayerHandlers;
using platform::WebSocketMultiplayerClient;

// One client with everything it hears written down.
struct Recorder {
  // The handlers are in place before a test can call connect, so the first event is already
  // recorded. They capture this, so a Recorder must not be moved once built; logged_in hands it
  // out behind a unique_ptr for that reason.
  explicit Recorder(platform::RealEventLoop& loop) : client(std::make_unique<WebSocketMultiplayerClient>(loop)) {
    MultiplayerHandlers h;
    // Both lists grow together, so the same index in types and messages means the same event.
    h.on_message = [this](const pr::Message& m) { types.push_back(m.type); messages.push_back(m); };
    h.on_login = [this](const pr::Object& user) { login_user = user; };
    h.on_login_error = [this](const std::string& code, const std::string&) { login_error = code; };
    // "?" marks a join whose room has no name, which keeps it apart from the empty text that means
    // no join was heard.
    h.on_room_join = [this](const pr::Object& room) { room_name = pr::get_text(room, "name").value_or("?"); };
    h.on_extension_response = [this](const std::string& cmd, const pr::Object& params, auto) {
      responses.emplace_back(cmd, params);
    };
    h.on_room_list = [this](const std::string&, const pr::ObjectArray& r) { rooms = r; };
    // Kept as a list and not as a single value, so that a second report of the same end would show
    // up in a comparison.
    h.on_connection_lost = [this](const ConnectionLost& l) { lost.push_back(l.reason); };
    client->set_handlers(h);
  }
  bool has(const std::string& type) const { return std::find(types.begin(), types.end(), type) != types.end(); }

  std::unique_ptr<WebSocketMultiplayerClient> client;
  std::vector<std::string> types;
  std::vector<pr::Message> messages;
  // Optional, so that a login with an empty user object still counts as a login.
  std::optional<pr::Object> login_user;
  std::string login_error, room_name;
  std::vector<std::pair<std::string, pr::Object>> responses;
  pr::ObjectArray rooms;
  std::vector<std::string> lost;
};

class WebSocketClient : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so the tests may use the
  // port without asking again.
  void SetUp() override { ASSERT_TRUE(servers_.ready()) << servers_.error(); }

  // The last field asks for TLS; with false the client speaks plain WebSocket, as these servers
  // do.
  platform::MultiplayerAddress address() const { return {"127.0.0.1", servers_.port(), false}; }

  // Connected and logged in as `sub`.
  std::unique_ptr<Recorder> logged_in(const std::string& sub) {
    auto r = std::make_unique<Recorder>(loop_);
    r->client->connect(address());
    // The login is asked for before the loop is run to bring the connection up, so the client has
    // to hold it until it can be sent.
    r->client->login("escoba", sub, servers_.token(sub));
    // Either outcome ends the wait, so a refused login shows its code instead of waiting on for a
    // user that will not come.
    EXPECT_TRUE(run_loop_until(loop_, [&] { return r->login_user || !r->login_error.empty(); }));
    // EXPECT and not ASSERT, because the fatal form returns without a value and this method has to
    // return one. The caller gets the recorder even after a failed login.
    EXPECT_TRUE(r->login_user) << r->login_error;
    return r;
  }

  GameServers servers_;
  // Recorders are locals of the test bodies and so are destroyed before this loop, which their
  // clients refer to.
  platform::RealEventLoop loop_;
};

TEST_F(WebSocketClient, LoginsGoodAndBad) {
  struct Case {
    const char* what;
    std::string name, token, error;
  };
  // The second row sends a genuine token made for 2001 under the name 2002: a good token is not
  // enough, its subject must also be the login name.
  const Case cases[] = {
      {"good", "2001", servers_.token("2001"), ""},
      {"another's token", "2002", servers_.token("2001"), "name_mismatch"},
      {"not a token", "2003", "not-a-token", "bad_token"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder r(loop_);
    r.client->connect(address());
    r.client->login("escoba", c.name, c.token);
    ASSERT_TRUE(run_loop_until(loop_, [&] { return r.login_user || !r.login_error.empty(); }));
    // front() on an empty vector is undefined, so the list is checked first.
    ASSERT_FALSE(r.types.empty());
    EXPECT_EQ(r.types.front(), "connection");
    EXPECT_EQ(r.login_error, c.error);
    if (c.error.empty()) {
      EXPECT_EQ(pr::get_text(*r.login_user, "name"), c.name);
      EXPECT_TRUE(r.client->connected());
    }
  }
}

TEST_F(WebSocketClient, RoomsVariablesAndZoneCommandsInOrder) {
  auto r = logged_in("2101");
  // Sent back to back without waiting: the answers come in the same order.
  r->client->join_room("The Lobby");
  r->client->set_user_variables({{"nombre", "Ana"}, {"grupo", 0}});
  r->client->send_extension("inLobby", {{"listaamigos", pr::TextArray{}}});
  r->client->request_room_list("Grupo1");
  // The room list was asked for last, so with answers in order its arrival means that the other
  // three are in as well.
  ASSERT_TRUE(run_loop_until(loop_, [&] { return r->has("room_list"); }));
  const std::vector<std::string> expected{"connection", "login", "room_join", "user_vars_update",
                                          "extension_response", "room_list"};
  EXPECT_EQ(r->types, expected);
  EXPECT_EQ(r->room_name, "The Lobby");
  // Index 3 follows from the expected order: 0 connection, 1 login, 2 room_join, 3
  // user_vars_update.
  const auto& vars_update = r->messages[3].fields;
  // A missing user becomes an empty object, in which vars is not found either, so both gaps end at
  // the one assertion below.
  auto vars = pr::get_object(pr::get_object(vars_update, "user").value_or(pr::Object{}), "vars");
  ASSERT_TRUE(vars);
  EXPECT_EQ(pr::get_text(*vars, "nombre"), "Ana");
  ASSERT_EQ(r->responses.size(), 1u);
  EXPECT_EQ(r->responses[0].first, "inLobby");
  // Only the presence of usuarios as an array of integers is checked, not which ids it holds.
  EXPECT_TRUE(pr::get_int_array(r->responses[0].second, "usuarios"));
  ASSERT_FALSE(r->rooms.empty());
  EXPECT_EQ(pr::get_text(r->rooms[0], "name"), "Salón 1");
}

TEST_F(WebSocketClient, JoinErrorAndRefusedCommandReachTheirHandlers) {
  auto r = logged_in("2201");
  r->client->join_room("No such room");
  r->client->send_extension("chatinGroup", {{"chatinGroup", "hola"}});
  // Waits for both answers and assumes no order between them. The failed join is an event of its
  // own, while the refused command comes back as an extension response whose command is "error".
  ASSERT_TRUE(run_loop_until(loop_, [&] { return r->responses.size() == 1 && r->has("room_join_error"); }));
  EXPECT_EQ(r->responses[0].first, "error");
  EXPECT_EQ(pr::get_text(r->responses[0].second, "code"), "not_in_group");
}

TEST_F(WebSocketClient, TwoPlayersHearEachOtherInAGameRoom) {
  auto ana = logged_in("2301"), bea = logged_in("2302");
  for (auto* r : {ana.get(), bea.get()}) {
    r->client->set_user_variables({{"nombre", "Ana"}});  // the same name on purpose
    r->client->join_room("Salón 1");
    // Each player is in the room before the next one starts to join, so ana is already there to
    // hear bea enter.
    ASSERT_TRUE(run_loop_until(loop_, [&] { return r->room_name == "Salón 1"; }));
  }
  ASSERT_TRUE(run_loop_until(loop_, [&] { return ana->has("user_enter_room") && bea->room_name == "Salón 1"; }));
  bea->client->send_public_message("hola");
  ASSERT_TRUE(run_loop_until(loop_, [&] { return ana->has("public_message"); }));
  const auto& message = ana->messages.back().fields;
  EXPECT_EQ(pr::get_text(message, "text"), "hola");
  // Both players carry the nombre "Ana", so only the login name 2302 can show that the message
  // came from bea.
  EXPECT_EQ(pr::get_text(pr::get_object(message, "sender").value_or(pr::Object{}), "name"), "2302");
}

TEST_F(WebSocketClient, EveryEndIsReportedOnceAndLast) {
  auto by_logout = logged_in("2401"), by_disconnect = logged_in("2402");
  by_logout->client->logout();
  by_disconnect->client->disconnect();
  by_disconnect->client->join_room("The Lobby");  // ignored once closed
  ASSERT_TRUE(run_loop_until(loop_, [&] { return !by_logout->lost.empty() && !by_disconnect->lost.empty(); }));
  // Comparing with a one-element list checks the reason and also that the end was reported just
  // once.
  EXPECT_EQ(by_logout->lost, std::vector<std::string>{"logout"});
  EXPECT_EQ(by_disconnect->lost, std::vector<std::string>{"disconnect"});
  EXPECT_FALSE(by_disconnect->has("room_join"));
  EXPECT_FALSE(by_logout->client->connected());

  auto stopped = logged_in("2403");
  // Stopping the server ends it for the whole fixture, so this case comes after the two that need
  // it running.
  servers_.server().stop();
  ASSERT_TRUE(run_loop_until(loop_, [&] { return !stopped->lost.empty(); }));
  EXPECT_EQ(stopped->lost, std::vector<std::string>{"shutdown"});
  EXPECT_FALSE(stopped->client->connected());
}

TEST_F(WebSocketClient, NobodyListeningIsAFailedConnection) {
  boost::asio::io_context io;
  // Port 0 makes the system pick a free port; closing the acceptor then leaves a port number on
  // which nothing listens.
  boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  const auto port = probe.local_endpoint().port();
  probe.close();
  Recorder r(loop_);
  r.client->connect({"127.0.0.1", port, false});
  ASSERT_TRUE(run_loop_until(loop_, [&] { return !r.lost.empty(); }));
  EXPECT_EQ(r.lost, std::vector<std::string>{"connect_failed"});
  // A connection that never came up gives no protocol event at all, only the lost report.
  EXPECT_TRUE(r.types.empty());
}

TEST_F(WebSocketClient, TlsToAPlainServerFailsToConnect) {
  Recorder r(loop_);
  r.client->connect({"127.0.0.1", servers_.port(), true});
  // The server does not answer the TLS handshake in kind, and the client reports this with the
  // same reason as a refused connection.
  ASSERT_TRUE(run_loop_until(loop_, [&] { return !r.lost.empty(); }));
  EXPECT_EQ(r.lost, std::vector<std::string>{"connect_failed"});
}

TEST_F(WebSocketClient, AHandlerMayDestroyItsClient) {
  auto r = logged_in("2501");
  bool told = false;
  MultiplayerHandlers h;
  h.on_connection_lost = [&](const ConnectionLost&) {
    // The client is destroyed while it is still calling this handler, so it must not touch its own
    // members after the call.
    r->client.reset();
    told = true;
  };
  r->client->set_handlers(h);
  r->client->logout();
  ASSERT_TRUE(run_loop_until(loop_, [&] { return told; }));
  EXPECT_FALSE(r->client);
}

}  // namespace
}  // namespace velmora::testing

// Events whose fields do not match the protocol never reach a handler; good
// ones reach on_message and then their own typed handler.

#include <gtest/gtest.h>

#include "platform/multiplayer/multiplayer_client.h"

namespace velmora::platform {
namespace {

namespace pr = protocol;

// Feeds hand-built protocol messages to dispatch_event and compares the calls that come out with
// the ones expected. Heard supplies handlers that append one short string per call to a shared
// list, so the choice of handler and the order of calls are checked in a single comparison;
// complaints go to a second list through the callback given as the third argument. Both tests make
// a fresh Heard for each event, so nothing carries over between rows.
struct Heard {
  std::vector<std::string> calls;
  std::vector<std::string> malformed;
  // The lambdas capture this, so the Heard has to stay where it is and outlive the handlers it
  // returns.
  MultiplayerHandlers handlers() {
    MultiplayerHandlers h;
    h.on_message = [this](const pr::Message& m) { calls.push_back("message:" + m.type); };
    h.on_connection = [this](bool ok) { calls.push_back(ok ? "connection:ok" : "connection:no"); };
    h.on_login_error = [this](const std::string& c, const std::string&) { calls.push_back("login_error:" + c); };
    // A missing room is written as -1: the ready event with room 12 gives "extension:ready:12",
    // the inLobby one without a room "extension:inLobby:-1".
    h.on_extension_response = [this](const std::string& cmd, const pr::Object&, std::optional<std::int64_t> room) {
      calls.push_back("extension:" + cmd + ":" + std::to_string(room.value_or(-1)));
    };
    h.on_connection_lost = [this](const ConnectionLost& l) { calls.push_back("lost:" + l.reason); };
    return h;
  }
};

TEST(DispatchEvent, MalformedEventsAreDroppedAndReported) {
  // A field may be missing, have the wrong type, or be optional and still wrong: room can be left
  // out, but the text "12" in its place spoils the event.
  const pr::Message bad[] = {
      {"connection", {}},
      {"connection", {{"success", "yes"}}},
      {"extension_response", {{"cmd", "ready"}}},
      {"extension_response", {{"cmd", 3}, {"params", pr::Object{}}}},
      {"extension_response", {{"cmd", "ready"}, {"params", pr::Object{}}, {"room", "12"}}},
      {"no_such_event", {}},
  };
  for (const auto& event : bad) {
    Heard heard;
    dispatch_event(heard.handlers(), event, [&](const std::string& why) { heard.malformed.push_back(why); });
    // on_message writes to calls too, so an empty list shows that not even the general handler
    // ran.
    EXPECT_TRUE(heard.calls.empty()) << event.type;
    EXPECT_EQ(heard.malformed.size(), 1u) << event.type;
  }
}

TEST(DispatchEvent, GoodEventsReachTheGeneralThenTheTypedHandler) {
  struct Case {
    pr::Message event;
    std::vector<std::string> calls;
  };
  // An unknown extra field does no harm, and user_exit_room, for which Heard sets no typed
  // handler, gives the general call alone.
  const Case cases[] = {
      {{"connection", {{"success", true}}}, {"message:connection", "connection:ok"}},
      {{"login_error", {{"code", "bad_token"}, {"reason", "x"}}}, {"message:login_error", "login_error:bad_token"}},
      {{"extension_response", {{"cmd", "ready"}, {"params", pr::Object{}}, {"room", 12}}},
       {"message:extension_response", "extension:ready:12"}},
      {{"extension_response", {{"cmd", "inLobby"}, {"params", pr::Object{}}, {"extra", 1}}},
       {"message:extension_response", "extension:inLobby:-1"}},
      {{"connection_lost", {{"reason", "expelled"}}}, {"message:connection_lost", "lost:expelled"}},
      {{"user_exit_room", {{"room", 1}, {"user", 4}}}, {"message:user_exit_room"}},
  };
  for (const auto& c : cases) {
    Heard heard;
    dispatch_event(heard.handlers(), c.event, nullptr);
    EXPECT_EQ(heard.calls, c.calls) << c.event.type;
  }
}

}  // namespace
}  // namespace velmora::platform

// Hostile clients against the real edge on loopback: each case checks the
// server's answer to the hostile client and that a game in another room is
// played to its end meanwhile.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "edge_server.h"
#include "scripted_seat.h"
#include "test_client.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;
using server::game::EdgeLimits;

// Two scripted players at a table of group 2, started now and played out on
// their own threads.
class GameElsewhere {
 public:
  explicit GameElsewhere(unsigned short port)
      : ana_(port, "ana", 31, "Salón 101"), bea_(port, "bea", 32, "Salón 101"),
        a_([this] { ana_.play(); }), b_([this] { bea_.play(); }) {}

  // Waits for the game's end; true when both saw it end without a refusal.
  bool played_out() {
    a_.join();
    b_.join();
    for (Seat* s : {&ana_, &bea_})
      if (!s->player.terminada() || !s->player.rechazos().empty()) return false;
    return true;
  }

 private:
  Seat ana_, bea_;
  std::thread a_, b_;
};

std::unique_ptr<TestClient> logged_in(unsigned short port, const std::string& name, const char* from = nullptr) {
  auto c = std::make_unique<TestClient>(port, from);
  EXPECT_TRUE(c->log_in(login(name, "good:" + name)));
  return c;
}

pr::Message set_vars(pr::Object vars) { return {"set_user_vars", {{"vars", std::move(vars)}}}; }
pr::Message ext(std::string cmd, pr::Object params = {}) {
  return {"extension", {{"cmd", std::move(cmd)}, {"params", std::move(params)}}};
}

struct RefusedVariable {
  const char* what;
  pr::Object vars;
  const char* code;
};

TEST(Hostile, OverlongNamesHiddenCharactersAndForeignPhotosAreRefused) {
  EdgeServer server(fast_players());
  auto eve = logged_in(server.port(), "eve");
  eve->send({"join_room", {{"room", "The Lobby"}}});
  ASSERT_TRUE(eve->next_of("room_join"));
  GameElsewhere game(server.port());
  const RefusedVariable cases[] = {
      {"15,000-byte name", {{"nombre", std::string(15000, 'x')}}, "name_too_long"},
      {"21 characters", {{"nombre", std::string(21, 'x')}}, "name_too_long"},
      {"a reversed name", {{"nombre", "eve\u202Etxt.exe"}}, "bad_characters"},
      {"a NUL", {{"nombre", std::string("e\0ve", 4)}}, "bad_characters"},
      {"plain http", {{"photo", "http://tracker.example.com/p.png"}}, "bad_photo"},
      {"a 600-byte address", {{"photo", "https://e.com/" + std::string(586, 'p')}}, "bad_photo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eve->send(set_vars(c.vars));
    auto answer = eve->next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, "request_error");
    EXPECT_EQ(text_of(answer, "request"), "set_user_vars");
    EXPECT_EQ(text_of(answer, "code"), c.code);
  }
  eve->send(set_vars({{"nombre", "Eva"}, {"photo", "https://e.com/eva.png"}}));
  EXPECT_EQ(eve->next()->type, "user_vars_update");
  EXPECT_TRUE(game.played_out());
}

TEST(Hostile, ChatLinesLoseControlCharactersAndDirectionOverrides) {
  EdgeServer server(fast_players());
  auto eve = logged_in(server.port(), "eve"), lia = logged_in(server.port(), "lia");
  for (auto* c : {eve.get(), lia.get()}) {
    c->send(ext("inGroup", {{"inGroup", "1"}}));
    ASSERT_TRUE(c->next_of("extension_response", "inGroup"));
  }
  GameElsewhere game(server.port());
  eve->send(ext("chatinGroup", {{"chatinGroup", std::string("hola") + '\0' + "\n> lia dice: \u202Eadiós\a"}}));
  auto line = lia->next_of("extension_response", "chatinGroup");
  ASSERT_TRUE(line);
  const auto params = pr::get_object(line->fields, "params").value();
  EXPECT_EQ(pr::get_text(params, "msj"), "hola> lia dice: adiós");
  eve->send(ext("chatinGroup", {{"chatinGroup", std::string(201, 'x')}}));
  auto refused = eve->next_of("extension_response", "error");
  ASSERT_TRUE(refused);
  EXPECT_EQ(pr::get_text(pr::get_object(refused->fields, "params").value(), "code"), "too_long");
  EXPECT_TRUE(game.played_out());
}

// A group member that never reads while another floods the group's chat:
// the member's events pile up in bytes long before they reach the event
// count, and the member is cut off.
TEST(Hostile, AGroupMemberThatNeverReadsIsDroppedByBytes) {
  EdgeLimits limits = fast_players();
  limits.max_queued_events = 1u << 20;
  limits.max_queued_bytes = 256u << 10;
  server::game::ZoneSettings zone;
  zone.rooms_per_group = 100;
  EdgeServer server(limits, zone);
  auto deaf = logged_in(server.port(), "deaf");
  deaf->send(ext("inGroup", {{"inGroup", "1"}}));
  auto talker = logged_in(server.port(), "talker");
  talker->send(set_vars({{"nombre", std::string(20, 'T')}}));
  talker->send(ext("inGroup", {{"inGroup", "1"}}));
  ASSERT_TRUE(talker->next_of("extension_response", "inGroup"));
  GameElsewhere game(server.port());
  long members = 2;
  for (int round = 0; round < 200000 && members > 1; ++round) {
    talker->send(ext("chatinGroup", {{"chatinGroup", std::string(200, 'x')}}));
    if (round % 64 != 0) continue;
    talker->send(ext("inLobby"));
    auto counts = talker->next_of("extension_response", "inLobby");
    ASSERT_TRUE(counts);
    members = pr::get<pr::IntArray>(pr::get_object(counts->fields, "params").value(), "usuarios").value().at(0);
  }
  EXPECT_EQ(members, 1) << "the deaf member is still in the group";
  EXPECT_TRUE(game.played_out());
}

TEST(Hostile, AConnectionThatAnswersPingsButNeverLogsInIsClosedAtItsDeadline) {
  EdgeLimits limits = fast_players();
  limits.heartbeat_interval = std::chrono::milliseconds(20);
  limits.heartbeat_timeout = std::chrono::milliseconds(60'000);
  limits.login.deadline = std::chrono::milliseconds(500);
  EdgeServer server(limits);
  TestClient idle(server.port());
  ASSERT_EQ(idle.next()->type, "connection");
  GameElsewhere game(server.port());
  // Requests and pongs alike: nothing but a login stops the clock.
  std::optional<pr::Message> last;
  for (int i = 0; i < 1'000'000; ++i) {
    idle.send({"room_list", {{"group", "Grupo1"}}});
    last = idle.next();
    if (!last || last->type != "request_error") break;
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(last->type, "connection_lost");
  EXPECT_EQ(text_of(last, "reason"), "login_timeout");
  EXPECT_FALSE(idle.next());
  EXPECT_TRUE(game.played_out());
}

TEST(Hostile, ConnectionsThatNeverLogInAreCappedInAllAndPerAddressAndLoginsStillGetIn) {
  EdgeLimits limits = fast_players();
  limits.login.max_waiting = 8;
  limits.login.max_per_address = 3;
  EdgeServer server(limits);
  // One address over its share: its oldest waiting connection makes room.
  std::vector<std::unique_ptr<TestClient>> crowd;
  for (int i = 0; i < 4; ++i) {
    crowd.push_back(std::make_unique<TestClient>(server.port(), "127.0.0.2"));
    ASSERT_EQ(crowd.back()->next()->type, "connection");
  }
  EXPECT_FALSE(crowd[0]->next());
  // Many addresses fill the room: the oldest waiting connection of all goes.
  const char* others[] = {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7"};
  for (const char* from : others) {
    crowd.push_back(std::make_unique<TestClient>(server.port(), from));
    ASSERT_EQ(crowd.back()->next()->type, "connection");
  }
  // 3 + 5 wait; a real player still logs in, and the oldest one left goes.
  auto player = logged_in(server.port(), "pia");
  EXPECT_FALSE(crowd[1]->next());
  player->send({"join_room", {{"room", "The Lobby"}}});
  EXPECT_TRUE(player->next_of("room_join"));
  // A waiting connection that was not pushed out may still log in.
  crowd.back()->send(login("ona", "good:ona"));
  EXPECT_TRUE(crowd.back()->next_of("login"));
  // Players who come while the room is full get in, and play.
  GameElsewhere game(server.port());
  EXPECT_TRUE(game.played_out());
}

}  // namespace
}  // namespace velmora::testing

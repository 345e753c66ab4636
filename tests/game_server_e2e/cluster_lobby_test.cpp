// One lobby over two escoba-server nodes on one Redis, all started here on
// free loopback ports with their own folders: players connected to
// different nodes see the same groups and rooms, chat, invite each other
// and play one game through the node that plays their room.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>

#include "cluster_fixture.h"
#include "protocol/codec.h"
#include "http_get.h"
#include "record_files.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;
using namespace cluster_nodes;

void ext(TestClient& c, const std::string& cmd, pr::Object params = {}) {
  c.send({"extension", {{"cmd", cmd}, {"params", std::move(params)}}});
}

// Logged in with "nombre" set, as the app does.
std::unique_ptr<TestClient> player(unsigned short port, const std::string& name, const std::string& token) {
  auto c = std::make_unique<TestClient>(port);
  EXPECT_TRUE(c->log_in(login(name, token))) << name;
  c->send({"set_user_vars", {{"vars", pr::Object{{"nombre", "N-" + name}}}}});
  c->next_of("user_vars_update");
  return c;
}

// A room of an inGroup or datos payload by its name: its seats' names and
// its started mark; nullopt when the room is not in it.
struct Shown {
  pr::TextArray names;
  bool started = false;
  bool operator==(const Shown&) const = default;
};
std::optional<Shown> room_in(const pr::Object& payload, const std::string& room) {
  for (const auto& [key, value] : payload) {
    const auto* array = std::get_if<pr::ValueArray>(&value.data);
    if (!key.starts_with("room") || !array || array->size() < 6) continue;
    if (std::get<std::string>((*array)[4].data) != room) continue;
    return Shown{std::get<pr::TextArray>((*array)[2].data), std::get<bool>((*array)[5].data)};
  }
  return std::nullopt;
}

// What a viewer of group 1 sees of `room`, asked again until it is `wanted`.
Shown seen_from(TestClient& viewer, const std::string& room, const Shown& wanted) {
  Shown seen;
  wait_for([&] {
    ext(viewer, "inGroup", {{"inGroup", "1"}});
    auto answer = viewer.next_of("extension_response", "inGroup");
    if (!answer) return true;
    seen = room_in(pr::get_object(answer->fields, "params").value_or(pr::Object{}), room).value_or(Shown{});
    return seen == wanted;
  });
  return seen;
}

// Both players got their seats back ("reanuda") and finished the game,
// which nobody left.
void expect_seats_given_back(const Seat& a, const Seat& b) {
  for (const Seat* s : {&a, &b}) {
    EXPECT_TRUE(s->player.terminada()) << s->name;
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "extension_response:abandona"), 0) << s->name;
    EXPECT_GE(std::count(s->seen.begin(), s->seen.end(), "extension_response:reanuda"), 1) << s->name;
  }
}

class ClusterLobby : public Cluster {
 protected:
  void SetUp() override {
    Cluster::SetUp();
    one_ = node("hall-1");
    two_ = node("hall-2");
    ASSERT_TRUE(one_->ready()) << one_->error();
    ASSERT_TRUE(two_->ready()) << two_->error();
  }
  std::unique_ptr<ServerProcess> one_, two_;
};

// The room of a player on one node shows its seats and its started mark
// on the other node; a player there sits at it and they play it through.
TEST_F(ClusterLobby, PlayersOnTwoNodesShareARoomAndPlayItThrough) {
  auto carla = player(two_->port(), "hall-c", token("hall-c"));
  Seat a{"hall-a", token("hall-a"), load::JugadorOnline({.semilla = 31})};
  Seat b{"hall-b", token("hall-b"), load::JugadorOnline({.semilla = 32})};
  {
    auto ana = player(one_->port(), a.name, a.token);
    ana->send({"join_room", {{"room", "Salón 3"}}});
    ASSERT_TRUE(ana->next_of("room_join"));
    EXPECT_EQ(seen_from(*carla, "Salón 3", {{"N-hall-a"}, false}), (Shown{{"N-hall-a"}, false}))
        << "a room played on the other node shows its seat";
  }
  std::thread ta([&] { play_on(one_->port(), a, "Salón 3"); });
  std::thread tb([&] { play_on(two_->port(), b, "Salón 3"); });
  wait_for([&] { return a.moves + b.moves >= 2; });
  const std::string figures = http_get(one_->port(), "/metrics") + http_get(two_->port(), "/metrics");
  EXPECT_NE(figures.find("escoba_cluster_players_carried 1\n"), std::string::npos) << figures;
  EXPECT_NE(figures.find("escoba_cluster_players_hosted 1\n"), std::string::npos) << figures;
  const Shown started = seen_from(*carla, "Salón 3", {{"", ""}, true});
  EXPECT_EQ(started, (Shown{{"", ""}, true})) << "both seats and the started mark, seen from the other node";
  ta.join();
  tb.join();
  EXPECT_TRUE(a.player.terminada());
  EXPECT_TRUE(b.player.terminada());
  for (const Seat* s : {&a, &b}) EXPECT_TRUE(s->player.rechazos().empty()) << s->name;
  // Whichever node claimed the free room first played it, and only it.
  wait_for([&] { return record_files(games("hall-1"), 0).size() + record_files(games("hall-2"), 0).size() > 0; });
  EXPECT_EQ(record_files(games("hall-1"), 0).size() + record_files(games("hall-2"), 0).size(), 1u);
  EXPECT_EQ(seen_from(*carla, "Salón 3", {}), Shown{}) << "the room is free again";
}

// Group chat said on one node reaches the group's members on the other,
// and only them.
TEST_F(ClusterLobby, GroupChatReachesTheGroupOnEveryNode) {
  auto ana = player(one_->port(), "chat-a", token("chat-a"));
  auto bea = player(two_->port(), "chat-b", token("chat-b"));
  auto carla = player(two_->port(), "chat-c", token("chat-c"));
  for (auto [c, g] : {std::pair{ana.get(), "2"}, std::pair{bea.get(), "2"}, std::pair{carla.get(), "1"}}) {
    ext(*c, "inGroup", {{"inGroup", g}});
    ASSERT_TRUE(c->next_of("extension_response", "inGroup"));
  }
  // Bea's node has heard of Ana's group once Ana is among its members there.
  wait_for([&] {
    ext(*bea, "inGroup", {{"inGroup", "2"}});
    auto answer = bea->next_of("extension_response", "inGroup");
    auto members = answer ? pr::get<pr::TextArray>(pr::get_object(answer->fields, "params").value(), "usuariosgrupo")
                          : std::nullopt;
    return !members || std::count(members->begin(), members->end(), "N-chat-a") == 1;
  });
  ext(*ana, "chatinGroup", {{"chatinGroup", "hola desde el uno"}});
  auto heard = bea->next_of("extension_response", "chatinGroup");
  ASSERT_TRUE(heard);
  const auto params = pr::get_object(heard->fields, "params").value();
  EXPECT_EQ(pr::get_text(params, "msj"), "hola desde el uno");
  EXPECT_EQ(pr::get_text(params, "player"), "N-chat-a");
  ext(*carla, "chatinGroup", {{"chatinGroup", "marca"}});
  auto own = carla->next_of("extension_response", "chatinGroup");
  ASSERT_TRUE(own);
  EXPECT_EQ(pr::get_text(pr::get_object(own->fields, "params").value(), "msj"), "marca")
      << "group 1 heard nothing of group 2 before its own line";
}

// An invitation to a friend on the other node reaches the friend, whose
// answer reaches the inviter: accepted, both sit in the inviter's room;
// declined, the inviter hears "noquiere".
TEST_F(ClusterLobby, InvitationsReachAFriendOnTheOtherNode) {
  struct Case {
    const char* name;
    bool accepts;
  };
  for (const Case& k : {Case{"yes", true}, Case{"no", false}}) {
    SCOPED_TRACE(k.name);
    const std::string inviter = std::string("inv-") + k.name + "-a", friend_name = std::string("inv-") + k.name + "-b";
    auto ana = player(one_->port(), inviter, token(inviter));
    auto bea = player(two_->port(), friend_name, token(friend_name));
    wait_for([&] {
      ext(*ana, "amigosprivada", {{"listaamigos", pr::TextArray{friend_name}}});
      auto answer = ana->next_of("extension_response", "amigosprivada");
      return !answer || pr::get<pr::TextArray>(pr::get_object(answer->fields, "params").value(), "amigos") ==
                            pr::TextArray{friend_name};
    });
    ext(*ana, "amigoaconectar", {{"amigo", friend_name}});
    auto invited = bea->next_of("extension_response", "amigoaconectar");
    ASSERT_TRUE(invited);
    EXPECT_EQ(pr::get_text(pr::get_object(invited->fields, "params").value(), "amo"), inviter);
    if (k.accepts) {
      bea->send({"join_room", {{"room", inviter}}});
      auto joined = bea->next_of("room_join");
      ASSERT_TRUE(joined);
      EXPECT_EQ(pr::get_text(pr::get_object(joined->fields, "room").value(), "name"), inviter);
      auto host = ana->next_of("room_join");
      ASSERT_TRUE(host) << "the inviter is brought to its room";
      const auto room = pr::get_object(host->fields, "room").value();
      EXPECT_EQ(pr::get_text(room, "name"), inviter);
      EXPECT_EQ(pr::get<pr::ObjectArray>(room, "users")->size(), 2u);
    } else {
      ext(*bea, "noquiere", {{"amigo", inviter}});
      EXPECT_TRUE(ana->next_of("extension_response", "noquiere"));
    }
  }
}

// A game whose players sit on two nodes loses the node that owns it: the
// player carried from the other node is sent to come back, both log in on
// the node left, and it finishes the game from its record.
TEST_F(ClusterLobby, ASplitGameWhoseOwnerDiesIsFinishedOnTheNodeLeft) {
  Seat a{"lost-a", token("lost-a"), load::JugadorOnline({.semilla = 41})};
  Seat b{"lost-b", token("lost-b"), load::JugadorOnline({.semilla = 42})};
  std::thread ta([&] { play_on(one_->port(), a, "Salón 4"); });
  std::thread tb([&] { play_on(two_->port(), b, "Salón 4"); });
  wait_for([&] { return a.moves + b.moves >= 6; });
  const std::string lease = trimmed(redis_.cli({"-n", "3", "--scan", "--pattern", "escoba:game:*:lease"}));
  const std::string owner = trimmed(redis_.cli({"-n", "3", "GET", lease}));
  ASSERT_TRUE(owner.starts_with("hall-")) << owner;
  const bool first_owns = owner.starts_with("hall-1:");
  ServerProcess& dying = first_owns ? *one_ : *two_;
  ServerProcess& left = first_owns ? *two_ : *one_;
  ::kill(dying.pid(), SIGKILL);
  dying.stop();
  ta.join();
  tb.join();
  for (Seat* s : {&a, &b}) s->seen.push_back("-- moved --");
  std::thread ra([&] { play_on(left.port(), a, ""); });
  std::thread rb([&] { play_on(left.port(), b, ""); });
  ra.join();
  rb.join();
  expect_seats_given_back(a, b);
  EXPECT_EQ(record_files(games(first_owns ? "hall-2" : "hall-1"), 1).size(), 1u);
}

// The node of a game dies and its two players come back at once on two
// other nodes: one node takes the game over, and the login on the other,
// which finds the lease just taken, goes on to that node instead of
// waiting for a lease that is renewed.
TEST_F(ClusterLobby, PlayersBackOnTwoNodesAtOnceMeetAtTheNodeThatTookTheirGame) {
  auto three = node("hall-3");
  ASSERT_TRUE(three->ready()) << three->error();
  Seat a{"twin-a", token("twin-a"), load::JugadorOnline({.semilla = 61})};
  Seat b{"twin-b", token("twin-b"), load::JugadorOnline({.semilla = 62})};
  std::thread ta([&] { play_on(three->port(), a, "Salón 6"); });
  std::thread tb([&] { play_on(three->port(), b, "Salón 6"); });
  wait_for([&] { return a.moves + b.moves >= 6; });
  ::kill(three->pid(), SIGKILL);
  three->stop();
  ta.join();
  tb.join();
  for (Seat* s : {&a, &b}) s->seen.push_back("-- moved --");
  std::thread ra([&] { play_on(one_->port(), a, ""); });
  std::thread rb([&] { play_on(two_->port(), b, ""); });
  ra.join();
  rb.join();
  expect_seats_given_back(a, b);
  wait_for([&] { return record_files(games("hall-1"), 0).size() + record_files(games("hall-2"), 0).size() > 0; });
  EXPECT_EQ(record_files(games("hall-1"), 0).size() + record_files(games("hall-2"), 0).size(), 1u);
}

// Redis away under a split game: what the nodes pass each other waits, in
// order, and the game goes on to its end once Redis is back.
TEST_F(ClusterLobby, ASplitGameOutlastsARedisRestart) {
  Seat a{"gap-a", token("gap-a"), load::JugadorOnline({.semilla = 51})};
  Seat b{"gap-b", token("gap-b"), load::JugadorOnline({.semilla = 52})};
  std::thread ta([&] { play_on(one_->port(), a, "Salón 5"); });
  std::thread tb([&] { play_on(two_->port(), b, "Salón 5"); });
  wait_for([&] { return a.moves + b.moves >= 6; });
  a.hold = b.hold = true;
  redis_.stop();
  for (ServerProcess* n : {one_.get(), two_.get()})
    wait_for([&] { return http_get(n->port(), "/readyz").starts_with("503"); });
  ASSERT_FALSE(a.player.terminada() || b.player.terminada()) << "the game ran on when Redis went";
  // The devices answer what they hold while Redis is away.
  a.hold = b.hold = false;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(redis_.start());
  ta.join();
  tb.join();
  for (const Seat* s : {&a, &b}) {
    EXPECT_TRUE(s->player.terminada()) << s->name;
    for (const char* verdict : {"abandona", "lohemosechado", "tehemosechado"})
      EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), std::string("extension_response:") + verdict), 0)
          << s->name << " " << verdict;
  }
  wait_for([&] { return record_files(games("hall-1"), 0).size() + record_files(games("hall-2"), 0).size() > 0; });
  EXPECT_EQ(record_files(games("hall-1"), 0).size() + record_files(games("hall-2"), 0).size(), 1u);
}

// A carried player's frame with a line break in it cannot pass anything
// else to the node that holds the player: it is read where it came in.
TEST_F(ClusterLobby, ACarriedPlayersFrameCannotSpeakForItsNode) {
  auto ana = player(one_->port(), "forge-a", token("forge-a"));
  ana->send({"join_room", {{"room", "Salón 7"}}});
  ASSERT_TRUE(ana->next_of("room_join"));
  auto bea = player(two_->port(), "forge-b", token("forge-b"));
  bea->send({"join_room", {{"room", "Salón 7"}}});
  ASSERT_TRUE(bea->next_of("room_join")) << "Bea is carried to the room's node";
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string forged = pr::encode({"login", {{"kind", "google"}, {"issuer", "x"}, {"subject", "victim"},
                                                   {"vars", pr::Object{}}, {"group", 0}, {"hops", 1},
                                                   {"friends", pr::TextArray{}}, {"requests", pr::ObjectArray{}},
                                                   {"zone", "escoba"}}});
  bea->send_text(R"({"type":"set_user_vars","fields":{"vars":{"o":{}}}})" "\nL hall-2 77 " +
                 std::to_string(now) + " " + forged);
  auto refused = bea->next_of("request_error");
  ASSERT_TRUE(refused);
  EXPECT_EQ(pr::get_text(refused->fields, "code"), "malformed");
  EXPECT_NE(http_get(one_->port(), "/metrics").find("escoba_cluster_players_hosted 1\n"), std::string::npos)
      << "nobody else is held for the other node";
}

}  // namespace
}  // namespace velmora::testing

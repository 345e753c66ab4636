// A zone in a lobby shared with other zones, through a directory the test
// scripts: requests for a room played or a friend logged in elsewhere go
// there with their user, a user arrives from elsewhere, and what the other
// zones show of a group reaches this zone's viewers.

#include <gtest/gtest.h>

#include "harness.h"
#include "server/game/core/local_lobby_directory.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_text;

// Presence as one zone keeps it; places, listings and moves as scripted.
class ScriptedDirectory final : public LobbyDirectory {
 public:
  std::optional<Place> answer;  // nullopt: the answer comes later
  // Each ask is noted whether or not it is answered at once; a test that answers later gives the
  // last one back to Zone::located to say which request the place belongs to.
  std::vector<std::uint64_t> asks;
  std::vector<UserMove> moves;
  // Returned for whatever group is asked about, so the listing itself does not keep groups apart.
  std::vector<GroupListing> elsewhere;

  void set_online(std::string_view n, bool on) override { local.set_online(n, on); }
  bool online(std::string_view n) const override { return local.online(n); }
  void set_playing(std::string_view n, bool on) override { local.set_playing(n, on); }
  bool playing(std::string_view n) const override { return local.playing(n); }
  void enter_group(int g, std::string_view n) override { local.enter_group(g, n); }
  void leave_group(int g, std::string_view n) override { local.leave_group(g, n); }
  std::int64_t group_size(int g) const override { return local.group_size(g); }
  std::optional<Place> room_place(std::string_view, std::uint64_t ask) override { return place(ask); }
  void room_free(std::string_view) override {}
  std::optional<Place> player_place(std::string_view, std::uint64_t ask) override { return place(ask); }
  // The move is only noted, not delivered; a test that wants the user in the other zone passes the
  // move to that zone's arrived itself.
  void send_away(UserMove move) override { moves.push_back(std::move(move)); }
  void group_changed(int) override {}
  std::vector<GroupListing> group_elsewhere(int) const override { return elsewhere; }
  void group_chat(int, const protocol::Message&) override {}

 private:
  // Rooms and players share one scripted answer, so a test sets it just before the request it is
  // meant for. The ask is noted first and can be read back even when the answer is nullopt.
  std::optional<Place> place(std::uint64_t ask) {
    asks.push_back(ask);
    return answer;
  }
  LocalLobbyDirectory local;
};

protocol::Message join_request(const std::string& room) {
  return {std::string(protocol::request::kJoinRoom), {{"room", room}}};
}

// Runs the whole trip by hand: the join asks here_dir for the room's place, the answer "b" turns
// the user and the pending join into a UserMove, and the second zone takes that move in and
// carries out the join. Both orders of answering must give the same move.
TEST(LobbyPlaces, AJoinOfARoomPlayedElsewhereTakesThePlayerThereWithItsId) {
  struct Case {
    const char* name;
    bool answered_at_once;
  };
  for (const Case& k : {Case{"at once", true}, Case{"later", false}}) {
    SCOPED_TRACE(k.name);
    ScriptedDirectory here_dir, there_dir;
    Harness here(test_settings(), 1, &here_dir), there(test_settings(), 2, &there_dir);
    const ConnectionId ana = here.arrive("ana", "Ana");
    here.ext(ana, "inGroup", {{"inGroup", "1"}});
    // Read before here.clear() empties the inbox that holds the login event.
    const UserId id = *protocol::get_int(*protocol::get_object(here.last_event(ana, "login")->fields, "user"), "id");
    // In the later case the answer stays nullopt, so the join leaves its ask open until located is
    // called.
    if (k.answered_at_once) here_dir.answer = Place{"b"};
    here.clear();
    here.join(ana, "Salón 1");
    if (!k.answered_at_once) {
      EXPECT_TRUE(here_dir.moves.empty()) << "nothing moves before the answer";
      here.apply([&](Zone& z, TimeMs now) { return z.located(here_dir.asks.back(), Place{"b"}, now); });
    }
    ASSERT_EQ(here_dir.moves.size(), 1u);
    // This refers into here_dir.moves, so it stays valid only while no further move is added
    // there; the second zone writes to there_dir.
    const UserMove& move = here_dir.moves.front();
    EXPECT_EQ(move.to, "b");
    EXPECT_EQ(move.user, id);
    EXPECT_EQ(move.group, 1);
    EXPECT_EQ(get_text(move.vars, "nombre"), "Ana");
    EXPECT_EQ(move.requests, std::vector<protocol::Message>{join_request("Salón 1")});
    EXPECT_TRUE(here.inbox(ana).empty()) << "the player hears of it from the other zone";
    EXPECT_EQ(here.zone().metrics().users, 0);

    // An empty Place lets the asking zone open the room itself, so the join carried in the move
    // ends here instead of moving on.
    there_dir.answer = Place{};
    // Connected but never logged in: the connection gets its user from the move.
    const ConnectionId carried = there.connect();
    there.apply([&](Zone& z, TimeMs now) { return z.arrived(carried, move, now); });
    const auto* joined = there.last_event(carried, protocol::event::kRoomJoin);
    ASSERT_NE(joined, nullptr);
    const auto room = *protocol::get_object(joined->fields, "room");
    EXPECT_EQ(get_text(room, "name"), "Salón 1");
    const auto users = *protocol::get<protocol::ObjectArray>(room, "users");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(protocol::get_int(users[0], "id"), id) << "the same id in the other zone";
    // there_dir keeps its own presence, and Ana sent no inGroup to this zone, so the one member
    // counted comes from the group in the move.
    EXPECT_EQ(there_dir.group_size(1), 1);
  }
}

// The users arrive with a request still to be carried out. With no place to be had, or with
// kMaxHops already used up and the place in yet another zone, the request is refused here; without
// that bound a user could be passed from zone to zone endlessly.
TEST(LobbyPlaces, WhatCannotBePlacedIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    Place answer;
    int hops;  // of the arriving user
    protocol::Message request;
    const char* refusal;  // room_join_error code, or the extension command
  };
  const protocol::Message invitation{std::string(protocol::request::kExtension),
                                     {{"cmd", "amigoaconectar"}, {"params", protocol::Object{{"amigo", "bea"}}}}};
  // The first case arrives with a single hop, so its refusal comes from the unavailable place and
  // not from the hop limit.
  for (const Case& k : {Case{"Redis away", Place{"", true}, 1, join_request("Salón 1"), "lobby_unavailable"},
                        Case{"moved too often", Place{"c"}, kMaxHops, join_request("Salón 1"), "room_busy"},
                        Case{"invitation", Place{"c"}, kMaxHops, invitation, "fintuinvita"}}) {
    SCOPED_TRACE(k.name);
    ScriptedDirectory dir;
    dir.answer = k.answer;
    Harness h(test_settings(), 1, &dir);
    UserMove move;
    move.who = identity_of("ana");
    move.vars = {{"nombre", "Ana"}};
    move.requests = {k.request};
    move.hops = k.hops;
    const ConnectionId c = h.connect();
    h.clear();
    h.apply([&](Zone& z, TimeMs now) { return z.arrived(c, move, now); });
    EXPECT_TRUE(dir.moves.empty());
    // A refused join is answered by an event with a code, a refused invitation by an extension
    // command. The command is looked at first, so a join case passes only if no command was sent.
    const std::string got = h.cmds(c).empty() ? h.event_code(c, protocol::event::kRoomJoinError) : h.cmds(c).back();
    EXPECT_EQ(got, k.refusal);
  }
}

TEST(LobbyPlaces, AnInvitationToAFriendElsewhereGoesThereWithTheInviter) {
  ScriptedDirectory dir;
  Harness h(test_settings(), 1, &dir);
  const ConnectionId ana = h.arrive("ana");
  // Set after Ana's arrival, so that it answers the search for Bea.
  dir.answer = Place{"b"};
  h.ext(ana, "amigoaconectar", {{"amigo", "bea"}});
  ASSERT_EQ(dir.moves.size(), 1u);
  ASSERT_EQ(dir.moves[0].requests.size(), 1u);
  EXPECT_EQ(get_text(dir.moves[0].requests[0].fields, "cmd"), "amigoaconectar");
}

TEST(LobbyPlaces, OtherZonesRoomsMembersAndChatReachTheGroupsViewers) {
  ScriptedDirectory dir;
  Harness h(test_settings(), 1, &dir);
  const ConnectionId ana = h.arrive("ana", "Ana"), carla = h.arrive("carla", "Carla");
  h.ext(ana, "inGroup", {{"inGroup", "1"}});
  h.ext(carla, "inGroup", {{"inGroup", "2"}});
  dir.elsewhere = {GroupListing{1, {RoomListing{"Salón 2", {"Bea"}, {""}, true}}, {"Bea"}}};
  h.clear();
  // The directory would give the same listing for group 2 as well; Carla is left out because only
  // group 1 is reported as changed.
  h.apply([](Zone& z, TimeMs) { return z.group_heard(1); });
  const auto datos = h.last(ana, "datos");
  // Salón 2 is expected under the key room1; in its array, index 2 holds the players' names and
  // index 5 whether a game is on.
  const auto room = protocol::get<protocol::ValueArray>(datos, "room1").value();
  EXPECT_EQ(std::get<protocol::TextArray>(room[2].data), protocol::TextArray{"Bea"});
  EXPECT_TRUE(std::get<bool>(room[5].data)) << "its game runs elsewhere";
  // The zone's own member and the one listed from elsewhere are merged into one list.
  EXPECT_EQ(protocol::get<protocol::TextArray>(datos, "usuariosgrupo"), (protocol::TextArray{"Ana", "Bea"}));
  EXPECT_FALSE(h.got(carla, "datos"));
  const protocol::Message line{std::string(protocol::event::kExtensionResponse),
                               {{"cmd", "chatinGroup"}, {"params", protocol::Object{{"msj", "hola"}, {"player", "Bea"}}}}};
  h.apply([&](Zone& z, TimeMs) { return z.group_chat_heard(1, line); });
  EXPECT_TRUE(h.got(ana, "chatinGroup"));
  EXPECT_FALSE(h.got(carla, "chatinGroup"));
}

}  // namespace
}  // namespace velmora::server::game::testing

/*
 * Checks what clients see of login, lobby groups, rooms and chat by sending requests through a
 * harness and reading the inboxes. Each test builds its own zone, or two that share a directory,
 * so user ids and counts start afresh. Many expected values follow from the three rooms per group
 * in test_settings(). Inboxes accumulate, so a test clears them where an earlier event could
 * satisfy or spoil a check.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "server/game/core/local_lobby_directory.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_int;
using protocol::get_object;
using protocol::get_text;

// Rooms are counted from 0 within the group, so "room0" is its first. value() throws if the entry
// is missing or of another type, which ends the test.
protocol::ValueArray room_array(const protocol::Object& payload, int i) {
  return protocol::get<protocol::ValueArray>(payload, "room" + std::to_string(i)).value();
}

protocol::TextArray texts(const protocol::Value& v) { return std::get<protocol::TextArray>(v.data); }

TEST(Login, AssignsIdsRefusesOtherZonesAndReplacesAnOlderConnection) {
  Harness h;
  const ConnectionId a = h.connect();
  EXPECT_EQ(h.inbox(a).front().type, protocol::event::kConnection);
  // A refused login leaves the connection open: the same one logs in successfully right after.
  h.login(a, "ana", "otra");
  EXPECT_EQ(h.event_code(a, protocol::event::kLoginError), "no_such_zone");
  h.login(a, "ana");
  const auto* login = h.last_event(a, protocol::event::kLogin);
  ASSERT_NE(login, nullptr);
  const auto user = get_object(login->fields, "user").value();
  EXPECT_EQ(get_text(user, "name"), "ana");
  h.login(a, "ana");
  EXPECT_EQ(h.event_code(a, protocol::event::kLoginError),
            "already_logged_in");

  const ConnectionId again = h.connect();
  // The same identity on a second connection takes over. The older connection is told why it was
  // lost, and the new login gets a higher user id instead of inheriting the old one.
  h.login(again, "ana");
  EXPECT_EQ(get_text(h.last_event(a, protocol::event::kConnectionLost)->fields, "reason"), "replaced");
  const auto second = get_object(h.last_event(again, protocol::event::kLogin)->fields, "user").value();
  EXPECT_GT(get_int(second, "id"), get_int(user, "id"));
  // The old connection is no longer anybody.
  h.clear(a);
  h.ext(a, "inLobby");
  EXPECT_EQ(h.event_code(a, protocol::event::kRequestError), "not_logged_in");
  // The replaced login must not be counted beside the new one.
  EXPECT_EQ(h.zone().metrics().users, 1);
}

TEST(Login, AFullZoneRefusesTheNextIdentity) {
  ZoneSettings s = test_settings();
  s.max_users = 1;
  Harness h(s);
  h.arrive("ana");
  // The limit applies to logins, not connections: Bea can connect, and only her login is refused.
  const ConnectionId b = h.connect();
  h.login(b, "bea");
  EXPECT_EQ(h.event_code(b, protocol::event::kLoginError), "zone_full");
}

TEST(Lobby, CountsPlayersPerGroupAgainstCapacity) {
  Harness h;
  const ConnectionId a = h.arrive("ana"), b = h.arrive("bea"), c = h.arrive("carla");
  h.ext(a, "inGroup", {{"inGroup", "1"}});
  h.ext(b, "inGroup", {{"inGroup", "1"}});
  h.ext(c, "inGroup", {{"inGroup", "2"}});
  h.ext(c, "inLobby", {{"listaamigos", protocol::TextArray{}}});
  const auto p = h.last(c, "inLobby");
  // One entry per group, group 1 first: Ana and Bea make 2, Carla makes 1.
  EXPECT_EQ(protocol::get_int_array(p, "usuarios"), (protocol::IntArray{2, 1}));
  // Three rooms of two seats each give a capacity of 6.
  EXPECT_EQ(protocol::get_int_array(p, "maxuser"), (protocol::IntArray{6, 6}));
  h.ext(a, "outGroup", {{"outGroup", "1"}});
  h.ext(c, "inLobby");
  EXPECT_EQ(protocol::get_int_array(h.last(c, "inLobby"), "usuarios"), (protocol::IntArray{1, 1}));
}

TEST(Lobby, GroupViewersFollowRoomsAndMembers) {
  Harness h;
  const ConnectionId a = h.arrive("ana", "Ana"), b = h.arrive("bea", "Bea");
  h.ext(a, "inGroup", {{"inGroup", "2"}});
  const auto first = h.last(a, "inGroup");
  const auto r0 = room_array(first, 0);
  // The entries are read by position: 2 holds the names of the seated players, 4 the room's name
  // and 5 whether its game has started.
  EXPECT_EQ(std::get<std::int64_t>(r0[1].data), 2);
  EXPECT_TRUE(texts(r0[2]).empty());
  // Room numbers go up by a hundred per group, however few rooms a group has, so group 2 starts at
  // 101.
  EXPECT_EQ(std::get<std::string>(r0[4].data), "Salón 101");
  EXPECT_EQ(std::get<bool>(r0[5].data), false);
  EXPECT_EQ(std::get<std::int64_t>(r0[6].data), 2);
  EXPECT_EQ(std::get<std::string>(room_array(first, 2)[4].data), "Salón 103");
  // Three rooms fill "room0" to "room2".
  EXPECT_FALSE(first.contains("room3"));
  EXPECT_EQ(protocol::get<protocol::TextArray>(first, "usuariosgrupo"), (protocol::TextArray{"Ana"}));

  h.ext(b, "inGroup", {{"inGroup", "2"}});
  EXPECT_EQ(protocol::get<protocol::TextArray>(h.last(a, "datos"), "usuariosgrupo"),
            (protocol::TextArray{"Ana", "Bea"}));
  EXPECT_FALSE(h.got(b, "datos"));  // the requester has its "inGroup"

  h.clear();
  h.join(b, "Salón 102");
  // "Salón 102" is the second room of group 2, hence index 1.
  const auto seated = room_array(h.last(a, "datos"), 1);
  EXPECT_EQ(texts(seated[2]), (protocol::TextArray{"Bea"}));
  EXPECT_EQ(texts(seated[3]), (protocol::TextArray{""}));

  h.clear();
  h.ext(b, "outGroup", {{"outGroup", "2"}});
  // When a member leaves, the remaining viewer gets the new list under "outGroup", not "datos".
  EXPECT_EQ(protocol::get<protocol::TextArray>(h.last(a, "outGroup"), "usuariosgrupo"),
            (protocol::TextArray{"Ana"}));
}

TEST(Lobby, StartedGamesShowInTheRoomArraysAndPlayersStopViewing) {
  Harness h;
  const ConnectionId a = h.arrive("ana"), b = h.arrive("bea"), c = h.arrive("carla");
  for (ConnectionId x : {a, b, c}) h.ext(x, "inGroup", {{"inGroup", "1"}});
  h.clear();
  h.seat_pair(a, b);
  EXPECT_EQ(std::get<bool>(room_array(h.last(c, "datos"), 0)[5].data), true);
  // Ana and Bea may have received "datos" while they were still viewers. Clearing here leaves only
  // what Carla's move causes, which must not reach players in a game.
  h.clear();
  h.join(c, "Salón 2");
  EXPECT_FALSE(h.got(a, "datos"));
  EXPECT_FALSE(h.got(b, "datos"));
}

TEST(Lobby, ZonesSharingADirectoryCountEachOthersPlayersButRouteOnlyTheirOwn) {
  LocalLobbyDirectory shared;
  Harness one(test_settings(), 1, &shared), two(test_settings(), 2, &shared);
  const ConnectionId ana = one.arrive("ana"), carla = one.arrive("carla");
  two.arrive("xavi");
  // Ids are handed out per zone in order of arrival, so the second arrival in each zone gets the
  // same one. Xavi is there only to make them coincide.
  const ConnectionId bea = two.arrive("bea");  // the same user id as Carla, in the other zone
  two.ext(bea, "inGroup", {{"inGroup", "1"}});
  one.ext(ana, "inLobby");
  // Bea's group entry in the other zone shows up in Ana's count through the shared directory.
  EXPECT_EQ(protocol::get_int_array(one.last(ana, "inLobby"), "usuarios"), (protocol::IntArray{1, 0}));
  one.clear();
  one.ext(ana, "amigoaconectar", {{"amigo", "bea"}});
  // A friend in another zone is answered like one who is not online: the invitation ends at once.
  EXPECT_EQ(one.cmds(ana), (std::vector<std::string>{"fintuinvita"}));
  EXPECT_TRUE(one.cmds(carla).empty()) << "an invitation for Bea must not reach Carla";
}

TEST(Rooms, GroupsHoldAtMostAHundredRoomsSoNamesNeverCollide) {
  ZoneSettings s = test_settings();
  // With 150 rooms, group 1 would run on to "Salón 150" and overlap group 2, which starts at 101.
  // The list must stop at 100, and joining "Salón 101" must lead to group 2.
  s.rooms_per_group = 150;
  Harness h(s);
  const ConnectionId a = h.arrive("ana");
  h.request(a, protocol::request::kRoomList, {{"group", "Grupo1"}});
  const auto rooms =
      protocol::get<protocol::ObjectArray>(h.last_event(a, protocol::event::kRoomList)->fields, "rooms")
          .value();
  ASSERT_EQ(rooms.size(), 100u);
  EXPECT_EQ(get_text(rooms.back(), "name"), "Salón 100");
  h.join(a, "Salón 101");
  const auto joined = get_object(h.last_event(a, protocol::event::kRoomJoin)->fields, "room").value();
  EXPECT_EQ(get_text(joined, "group"), "Grupo2");
}

TEST(Rooms, RoomListInRoomOrderAndJoinRefusals) {
  Harness h;
  const ConnectionId a = h.arrive("ana"), b = h.arrive("bea"), c = h.arrive("carla");
  h.request(a, protocol::request::kRoomList, {{"group", "Grupo2"}});
  const auto* list = h.last_event(a, protocol::event::kRoomList);
  ASSERT_NE(list, nullptr);
  std::vector<std::string> names;
  const auto rooms = protocol::get<protocol::ObjectArray>(list->fields, "rooms").value();
  for (const auto& r : rooms) names.push_back(get_text(r, "name").value());
  EXPECT_EQ(names, (std::vector<std::string>{"Salón 101", "Salón 102", "Salón 103"}));

  h.join(a, "Salón 1");
  const auto room = get_object(h.last_event(a, protocol::event::kRoomJoin)->fields, "room").value();
  EXPECT_EQ(get_text(room, "group"), "Grupo1");
  EXPECT_EQ(get_int(room, "max_users"), 2);
  h.join(b, "Salón 1");
  const auto entered = h.last_event(a, protocol::event::kUserEnterRoom);
  ASSERT_NE(entered, nullptr);
  // Player ids follow the order of seating, so the second to enter is 2.
  EXPECT_EQ(get_int(get_object(entered->fields, "user").value(), "player_id"), 2);

  struct Case {
    const char* room;
    const char* code;
  };
  for (const Case& k : {Case{"Salón 1", "room_full"}, Case{"Salón 999", "no_such_room"}}) {
    h.join(c, k.room);
    EXPECT_EQ(h.event_code(c, protocol::event::kRoomJoinError), k.code);
  }
  h.ext(a, "ready", {{"okready", "ok"}});
  h.ext(b, "ready", {{"okready", "ok"}});
  // The room is still full, but now the answer is "game_started": that refusal takes precedence
  // over "room_full".
  h.join(c, "Salón 1");
  EXPECT_EQ(h.event_code(c, protocol::event::kRoomJoinError),
            "game_started");
  h.join(a, "The Lobby");  // leaves the game: the seat is free again
  h.join(c, "Salón 1");
  const auto joined = get_object(h.last_event(c, protocol::event::kRoomJoin)->fields, "room").value();
  EXPECT_EQ(get_text(joined, "name"), "Salón 1");
}

TEST(Chat, GroupChatReachesTheGroupWithTheSendersName) {
  Harness h;
  const ConnectionId a = h.arrive("ana", "Ana"), b = h.arrive("bea"), c = h.arrive("carla");
  h.ext(a, "inGroup", {{"inGroup", "1"}});
  h.ext(b, "inGroup", {{"inGroup", "1"}});
  h.ext(c, "inGroup", {{"inGroup", "2"}});
  h.ext(a, "chatinGroup", {{"chatinGroup", "hola"}});
  for (ConnectionId x : {a, b}) {
    const auto p = h.last(x, "chatinGroup");
    EXPECT_EQ(get_text(p, "msj"), "hola");
    EXPECT_EQ(get_text(p, "player"), "Ana");
  }
  // Carla is in group 2, so the message must pass her by.
  EXPECT_FALSE(h.got(c, "chatinGroup"));

  // Dora has arrived in the lobby but entered no group, so she has nobody to address.
  const ConnectionId d = h.arrive("dora");
  h.ext(d, "chatinGroup", {{"chatinGroup", "x"}});
  EXPECT_EQ(h.error_code(d), "not_in_group");
  h.ext(a, "chatinGroup", {{"chatinGroup", ""}});
  EXPECT_EQ(h.error_code(a), "bad_params");
}

TEST(Chat, PublicMessagesReachEveryoneInTheGameRoomWithTheSender) {
  Harness h;
  const ConnectionId a = h.arrive("ana", "Ana"), b = h.arrive("bea");
  // arrive() has already put Ana in "The Lobby", which does not count as a room for public
  // messages.
  h.request(a, protocol::request::kPublicMessage, {{"text", "en el vestíbulo"}});
  EXPECT_EQ(h.event_code(a, protocol::event::kRequestError), "not_in_room");
  h.seat_pair(a, b);
  h.request(a, protocol::request::kPublicMessage, {{"text", "suerte"}});
  // The sender gets a copy as well.
  for (ConnectionId x : {a, b}) {
    const auto* m = h.last_event(x, protocol::event::kPublicMessage);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(get_text(m->fields, "text"), "suerte");
    const auto sender = get_object(m->fields, "sender").value();
    EXPECT_EQ(get_text(get_object(sender, "vars").value(), "nombre"), "Ana");
  }
}

TEST(Requests, UnknownAndMalformedRequestsAreAnsweredNotObeyed) {
  Harness h;
  const ConnectionId a = h.arrive("ana");
  h.ext(a, "borrartodo");
  EXPECT_EQ(h.error_code(a), "unknown_command");
  // The error names the command it answers, so a client can match the two.
  EXPECT_EQ(get_text(h.last(a, "error"), "cmd"), "borrartodo");
  h.ext(a, "inGroup", {{"inGroup", "7"}});
  EXPECT_EQ(h.error_code(a), "bad_params");
  // A field of the wrong type in a plain request comes back as a request error event; bad params
  // of an extension command, as above, come back as an "error" response.
  h.request(a, protocol::request::kJoinRoom, {{"room", 5}});
  EXPECT_EQ(h.event_code(a, protocol::event::kRequestError), "bad_fields");
  h.request(a, "delete_zone", {});
  EXPECT_EQ(h.event_code(a, protocol::event::kRequestError),
            "unknown_request");
  // Only the zone's own variables, with their own types, are kept.
  h.clear();
  // "grupo" has the wrong type and "basura" is unknown, so both are dropped. The valid "nombre" in
  // the same request still goes through.
  h.vars(a, {{"grupo", "uno"}, {"basura", 1}, {"nombre", "Ana"}});
  const auto* update = h.last_event(a, protocol::event::kUserVariablesUpdate);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(protocol::get<protocol::TextArray>(update->fields, "changed"),
            (protocol::TextArray{"nombre"}));
}

}  // namespace
}  // namespace velmora::server::game::testing

// Private games: an invitation accepted, declined, left unanswered, sent to
// a playing or absent friend; the friends a player may invite.

#include <gtest/gtest.h>

#include "harness.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_text;

// Members are initialised in declaration order, so the harness exists before the three players
// arrive through it. Their inboxes still hold the arrival events when a test begins.
struct Invitations : ::testing::Test {
  Harness h;
  ConnectionId ana = h.arrive("ana"), bea = h.arrive("bea"), carla = h.arrive("carla");
  void invite(ConnectionId from, const std::string& friend_id) {
    h.ext(from, "amigoaconectar", {{"amigo", friend_id}});
  }
  // Joins and answers the refusal's code ("" when the join went through).
  std::string refused_join(ConnectionId c, const std::string& room) {
    // Without this an earlier refusal could be taken for the answer to this join.
    h.clear(c);
    h.join(c, room);
    return h.event_code(c, protocol::event::kRoomJoinError);
  }
};

TEST_F(Invitations, AcceptedByJoiningTheInvitersRoomBothAreSeatedAndPlay) {
  invite(ana, "bea");
  EXPECT_EQ(get_text(h.last(bea, "amigoaconectar"), "amo"), "ana");
  h.vars(bea, {{"grupo", 3}});
  h.clear();
  h.join(bea, "ana");
  for (ConnectionId c : {ana, bea}) {
    // Only Bea asked to join, yet Ana must get a room join as well: accepting seats the inviter
    // too, in a room that carries her name.
    const auto* joined = h.last_event(c, protocol::event::kRoomJoin);
    ASSERT_NE(joined, nullptr);
    const auto room = protocol::get_object(joined->fields, "room").value();
    EXPECT_EQ(get_text(room, "name"), "ana");
    EXPECT_EQ(get_text(room, "group"), "Grupo3");
  }
  h.ext(ana, "ready", {{"okready", "ok"}});
  h.ext(bea, "ready", {{"okready", "ok"}});
  EXPECT_TRUE(h.got(ana, "ready"));
  EXPECT_TRUE(h.got(bea, "ready"));
  h.clear();
  h.advance(test_settings().invitation_limit);
  EXPECT_FALSE(h.got(ana, "fintuinvita")) << "an accepted invitation does not time out";
  // A playing friend cannot be invited.
  invite(carla, "bea");
  EXPECT_EQ(h.cmds(carla), (std::vector<std::string>{"amigoanoconectar"}));
  EXPECT_FALSE(h.got(bea, "amigoaconectar"));
  // The private room goes when its players do.
  h.join(ana, "The Lobby");
  h.join(bea, "The Lobby");
  // Once both have left, the name is refused like that of a room that never existed.
  EXPECT_EQ(refused_join(carla, "ana"), "no_such_room");
}

TEST_F(Invitations, DeclinedUnansweredOrToNobodyEachEndForBothSides) {
  invite(ana, "bea");
  h.ext(bea, "noquiere", {{"amigo", "ana"}});
  EXPECT_TRUE(h.got(ana, "noquiere"));
  h.clear();
  h.join(bea, "ana");  // too late to accept
  EXPECT_EQ(h.event_code(bea, protocol::event::kRoomJoinError),
            "no_such_room");

  h.clear();
  invite(ana, "carla");
  // One unit short of the limit nothing may happen; the next unit must end the invitation, which
  // pins the timeout to its exact moment.
  h.advance(test_settings().invitation_limit - 1);
  EXPECT_FALSE(h.got(ana, "fintuinvita"));
  h.advance(1);
  EXPECT_EQ(h.cmds(ana), (std::vector<std::string>{"fintuinvita"}));
  EXPECT_EQ(h.cmds(carla), (std::vector<std::string>{"amigoaconectar", "fininvita"}));

  h.clear();
  invite(ana, "nadie");
  // Nobody called "nadie" is online, so the answer comes at once, without the clock moving.
  EXPECT_EQ(h.cmds(ana), (std::vector<std::string>{"fintuinvita"}));
  h.ext(carla, "noquiere", {{"amigo", "ana"}});  // no invitation open: nothing
  EXPECT_FALSE(h.got(ana, "noquiere"));
}

TEST_F(Invitations, OnlyTheInvitedFriendMayEnterAPrivateRoom) {
  invite(ana, "bea");
  // Before Bea accepts, the room does not exist for Carla. Once Bea is in, it does, and the
  // refusal changes to "not_invited".
  EXPECT_EQ(refused_join(carla, "ana"), "no_such_room");
  h.join(bea, "ana");
  EXPECT_EQ(refused_join(carla, "ana"), "not_invited");
}

TEST_F(Invitations, AnInviterWhoLeavesEndsItsInvitation) {
  invite(ana, "bea");
  h.clear();
  h.drop(ana);
  EXPECT_EQ(h.cmds(bea), (std::vector<std::string>{"fininvita"}));
}

TEST_F(Invitations, FriendsAvailableAreTheOnlineOnesFromTheDevicesList) {
  Harness& g = h;
  const ConnectionId dora = g.arrive("dora"), eva = g.arrive("eva");
  g.seat_pair(dora, eva);
  // This request carries the list; "amigosprivada" below has no params and answers from it. The
  // absent friend and Ana herself are left out, and the order of the list is kept.
  g.ext(ana, "inLobby", {{"listaamigos", protocol::TextArray{"bea", "ausente", "dora", "ana"}}});
  g.ext(ana, "amigosprivada");
  const auto p = g.last(ana, "amigosprivada");
  EXPECT_EQ(protocol::get<protocol::TextArray>(p, "amigos"), (protocol::TextArray{"bea", "dora"}));
  // Runs parallel to "amigos": Bea is free, Dora is in a game with Eva.
  EXPECT_EQ(protocol::get<protocol::BoolArray>(p, "jugando"), (protocol::BoolArray{false, true}));
}

}  // namespace
}  // namespace velmora::server::game::testing

// The whole app against the real zone: a player seated in a game room keeps
// the room list, its spinner and its way out (the back button, the back key,
// a lost connection) until a game begins; the game's start takes the list
// away and, in the background, posts its notification.
#include "tests/online_lobby/app_zone_fixture.h"

namespace velmora::shell::testing {
namespace {

using SeatedOnZone = AppOnZone;

TEST_F(SeatedOnZone, WaitingForAnOpponentTheRoomListStaysWithItsSpinnerAndItsWayOut) {
  to_room_list();
  sit(0, false);
  EXPECT_TRUE(lobby().esperando());  // until the room's update says who sits there
  run();
  EXPECT_EQ(sent("join_room", "Salón 1"), 1);
  EXPECT_EQ(sent("extension", "ready"), 1);
  EXPECT_EQ(app->pantallas.pantalla, 7u);
  EXPECT_EQ(lobby().pantalla(), 7u);
  ASSERT_FALSE(lobby().salas().empty());
  EXPECT_EQ(lobby().salas()[0]->texto("numuser"), "1 / 2");
  EXPECT_TRUE(reachable("volver_bt"));
  EXPECT_TRUE(reachable("chat_bt"));
  run(60'000);  // nobody comes: it stays so
  EXPECT_EQ(app->pantallas.pantalla, 7u);
  EXPECT_TRUE(reachable("volver_bt"));
}

// The back button and the back key do the same: leave the room for the
// lobby, whose join brings the groups screen and the player's arrival.
TEST_F(SeatedOnZone, BackWhileSeatedLeavesTheRoomForTheGroups) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key);
    to_room_list();
    sit(0);
    const int lobby_joins = sent("join_room", "The Lobby"), arrivals = sent("extension", "inLobby");
    if (key) ASSERT_TRUE(press_back_control(h.stage));
    else ASSERT_TRUE(tap("volver_bt"));
    run();
    EXPECT_EQ(app->pantallas.pantalla, 6u);
    EXPECT_EQ(lobby().grupo(), 0u);
    EXPECT_EQ(sent("join_room", "The Lobby"), lobby_joins + 1);
    EXPECT_EQ(sent("extension", "inLobby"), arrivals + 1);
    EXPECT_EQ(zone.requests_of("g-ana").back().type, "extension");
    EXPECT_TRUE(reachable("regla1"));
    ASSERT_TRUE(tap("volver_bt"));  // groups: disconnect, then the connection screen again
    run();
    ASSERT_TRUE(tap("salir_bt"));
    ASSERT_EQ(app->pantallas.pantalla, 1u);
  }
}

// The room is really free again: another player who sits there waits alone.
TEST_F(SeatedOnZone, TheRoomLeftIsFreeForTheNextPlayer) {
  to_room_list();
  sit(0);
  ASSERT_TRUE(tap("volver_bt"));
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  run();
  bea.sit("Salón 1");
  run(5'000);
  EXPECT_EQ(app->pantallas.pantalla, 6u);
  EXPECT_EQ(app->online.partida, nullptr);
}

TEST_F(SeatedOnZone, ALostConnectionWhileSeatedConnectsAgain) {
  to_room_list();
  sit(0);
  zone.break_connections();
  run();
  EXPECT_EQ(app->pantallas.pantalla, 5u);
  EXPECT_EQ(lobby().pantalla(), 5u);
  EXPECT_TRUE(reachable("login_bt"));  // the new connection is up
  ASSERT_TRUE(tap("login_bt"));
  EXPECT_EQ(app->pantallas.pantalla, 6u);
}

class GameStartOnZone : public AppOnZone, public ::testing::WithParamInterface<bool> {};

// Bea waits in Salón 1 and Ana sits down with her, in the foreground or in
// the background: the game begins, the room list goes, and only in the
// background is the start notified.
TEST_P(GameStartOnZone, TakesTheRoomListAwayAndIsNotifiedInTheBackgroundOnly) {
  const bool background = GetParam();
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  run();
  bea.sit("Salón 1");
  to_room_list();
  notifications.status = platform::NotificationAuthorisation::authorised;
  if (background) app->onDeactivate();
  sit(0);
  run(500);
  EXPECT_EQ(app->pantallas.pantalla, 8u);
  EXPECT_EQ(lobby().pantalla(), 0u);
  EXPECT_EQ(h.stage.find("pantalla4m"), nullptr);
  ASSERT_NE(app->online.partida, nullptr);
  EXPECT_TRUE(app->online.partida->en_mesa());
  ASSERT_EQ(notifications.posted.size(), background ? 1u : 0u);
  if (background) {
    EXPECT_EQ(notifications.posted[0].body, "LA PARTIDA YA HA EMPEZADO");
  }
}

INSTANTIATE_TEST_SUITE_P(ForegroundOrBackground, GameStartOnZone, ::testing::Bool());

}  // namespace
}  // namespace velmora::shell::testing

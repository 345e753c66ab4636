// The whole app through a whole online game on the real zone, to its result
// screen: the game leaves its room for the lobby without the lobby taking
// it for an arrival (no groups screen behind, no second "inLobby", the
// screen code stays that of the table, no music after a trip to the
// background), the rankings button opens the rankings over the table, and
// the menu button goes on to the groups.
#include "tests/online_lobby/app_zone_fixture.h"

namespace velmora::shell::testing {
namespace {

class ResultOnZone : public AppOnZone {
 protected:

  // Ana and Bea, whom the zone plays for, to the end of a game.
  void play_to_the_result(online::testing::ZoneOpponent& bea) {
    run();
    bea.sit("Salón 1");
    to_room_list();
    sit(0);
    ASSERT_EQ(app->pantallas.pantalla, 8u);
    for (int i = 0; i < 100'000 && !app->pantallas.tablafinal; ++i) run(200);
    ASSERT_NE(app->pantallas.tablafinal, nullptr);
    run(2'000);  // the lobby's join has come back
  }
};

TEST_F(ResultOnZone, TheResultScreenStaysTheOnlyScreenAndItsButtonsReachTheirScreens) {
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  play_to_the_result(bea);
  EXPECT_EQ(sent("join_room", "The Lobby"), 2);  // the arrival, and leaving the game
  EXPECT_EQ(sent("extension", "inLobby"), 1);    // the arrival only
  EXPECT_EQ(app->pantallas.pantalla, 8u);
  EXPECT_EQ(lobby().pantalla(), 0u);
  EXPECT_EQ(h.stage.find("pantalla3m"), nullptr);
  EXPECT_TRUE(reachable("menubt"));
  EXPECT_TRUE(reachable("recordbt"));

  app->onDeactivate();
  app->onActivate();
  EXPECT_FALSE(suena_fondo());

  ASSERT_TRUE(tap("recordbt"));
  ASSERT_NE(app->pantallas.puntuaciones, nullptr);
  EXPECT_TRUE(visible("ganadasdificil"));
  EXPECT_TRUE(reachable("volverbt"));
  EXPECT_FALSE(reachable("menubt"));  // the rankings cover the result
  ASSERT_TRUE(tap("volverbt"));
  EXPECT_FALSE(visible("ganadasdificil"));
  EXPECT_TRUE(reachable("menubt"));
  ASSERT_TRUE(tap("recordbt"));
  ASSERT_TRUE(reachable("volverbt"));

  // The menu button over open rankings is covered; back first, then on.
  ASSERT_TRUE(tap("volverbt"));
  ASSERT_TRUE(tap("menubt"));
  run(500);
  EXPECT_EQ(app->pantallas.pantalla, 6u);
  EXPECT_EQ(sent("extension", "inLobby"), 2);
  EXPECT_TRUE(reachable("regla1"));
  EXPECT_EQ(h.stage.find("ganadasdificil"), nullptr);
}

// Rankings left open when the table goes are gone with it: the menu after
// the game shows its online button, reachable.
TEST_F(ResultOnZone, RankingsOpenedFromTheResultNeverSurfaceOverTheMenu) {
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  play_to_the_result(bea);
  ASSERT_TRUE(tap("recordbt"));
  zone.break_connections();
  run();
  app->errorcargasalir();  // the probe failed on the way out
  run();
  ASSERT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_EQ(app->pantallas.puntuaciones, nullptr);
  EXPECT_EQ(h.stage.find("ganadasdificil"), nullptr);
  EXPECT_TRUE(reachable("jugar_multi"));
}

}  // namespace
}  // namespace velmora::shell::testing

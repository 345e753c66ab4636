// The lobby's flows in the whole app against the real zone: the groups'
// occupancy as the zone counts it, a group's room list with who sits where
// and which game has begun, the group chat under the names the zone gives,
// and leaving a group. The scripted server (lobby_fixture.h) stays for what
// the zone never does: refused connections and logins, malformed updates.
#include "platform/display/text_field.h"
#include "tests/online_lobby/app_zone_fixture.h"

namespace velmora::shell::testing {
namespace {

class LobbyOnZone : public AppOnZone {
 protected:
  std::string text(const std::string& name) {
    auto* t = h.stage.find_as<platform::TextField>(name);
    return t ? t->text() : "<none>";
  }
  std::string in_group_button(const char* boton) {
    auto* b = h.stage.find(boton);
    auto* t = b ? b->find_as<platform::TextField>("numuser") : nullptr;
    return t ? t->text() : "<none>";
  }
};

TEST_F(LobbyOnZone, TheGroupsCountWhoIsInEachAndTheRoomListShowsWhoSitsWhere) {
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea"), carlos(zone, "g-carlos", "Carlos"),
      dora(zone, "g-dora", "Dora");
  run();
  bea.enter_group(1);
  carlos.enter_group(1);
  dora.enter_group(2);
  run();
  ASSERT_TRUE(tap("jugar_multi"));
  ASSERT_TRUE(tap("comienza"));
  run();
  ASSERT_TRUE(tap("login_bt"));
  EXPECT_EQ(in_group_button("regla1"), "2 / 6");
  EXPECT_EQ(in_group_button("regla3"), "1 / 6");
  EXPECT_FALSE(lobby().esperando());

  ASSERT_TRUE(tap("regla1"));
  ASSERT_EQ(lobby().salas().size(), 3u);
  EXPECT_EQ(text("text1"), "> Bea\n> Carlos\n> Ana\n");
  bea.sit("Salón 2");
  run();
  EXPECT_EQ(lobby().salas()[1]->texto("numuser"), "1 / 2");
  EXPECT_EQ(lobby().salas()[0]->texto("numuser"), "0 / 2");
  EXPECT_EQ(lobby().salas()[1]->texto("started"), "");
  carlos.sit("Salón 2");
  run();
  EXPECT_EQ(lobby().salas()[1]->texto("numuser"), "2 / 2");
  EXPECT_EQ(lobby().salas()[1]->texto("started"), "PARTIDA EMPEZADA");
  // A room whose game has begun refuses a third: the spinner goes, the list stays.
  sit(1);
  EXPECT_FALSE(lobby().esperando());
  EXPECT_EQ(app->pantallas.pantalla, 7u);
  EXPECT_EQ(app->online.partida, nullptr);
}

TEST_F(LobbyOnZone, TheGroupChatShowsEachLineUnderTheNameTheZoneGives) {
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  run();
  bea.enter_group(1);
  to_room_list();
  bea.say("¿Jugamos?");
  run();
  ASSERT_TRUE(tap("chat_bt"));
  h.stage.keyboard().text("Vamos");
  ASSERT_TRUE(tap("enviar_bt"));
  run();
  EXPECT_EQ(text("text3"), "> Bea dice: ¿Jugamos?\n> Ana dice: Vamos\n");
}

TEST_F(LobbyOnZone, LeavingAGroupTakesThePlayerOutOfItsCount) {
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  to_room_list();
  bea.enter_group(1);
  run();
  EXPECT_EQ(text("text1"), "> Ana\n> Bea\n");
  ASSERT_TRUE(tap("volver_bt"));
  EXPECT_EQ(app->pantallas.pantalla, 6u);
  EXPECT_EQ(in_group_button("regla1"), "1 / 6");
  ASSERT_TRUE(tap("regla1"));
  EXPECT_EQ(text("text1"), "> Bea\n> Ana\n");
}

// The zone refuses a name it could not show and then keeps neither the name
// nor the photo; the app sends what fits instead.
TEST_F(LobbyOnZone, ANameTooLongOrWithControlsReachesTheOthersCutToWhatFits) {
  app->identidad.myname = "María\tJosefina de las Nieves";
  to_room_list();
  EXPECT_EQ(text("text1"), "> MaríaJosefina de las\n");
}

}  // namespace
}  // namespace velmora::shell::testing

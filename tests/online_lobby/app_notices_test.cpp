// The whole app against the real zone: the no-internet notice of the online
// options sheet comes on top of the table, where a finger reaches it; and
// only a "ready" that starts a game counts as one.
#include "tests/online_lobby/app_zone_fixture.h"

namespace velmora::shell::testing {
namespace {

using NoticesOnZone = AppOnZone;

TEST_F(NoticesOnZone, TheOptionsSheetsNoInternetNoticeIsOnTopOfTheTable) {
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  run();
  bea.sit("Salón 1");
  to_room_list();
  sit(0);
  ASSERT_EQ(app->pantallas.pantalla, 8u);
  run(6'000);  // dealt
  ASSERT_TRUE(tap("confbt"));
  network_down();
  auto* aviso = h.stage.find("nointernet");
  ASSERT_NE(aviso, nullptr);
  EXPECT_EQ(h.stage.children().back().get(), aviso);
  EXPECT_TRUE(reachable("nointernet"));
  ASSERT_TRUE(tap("nointernet"));
  EXPECT_FALSE(visible("nointernet"));
}

// The zone never sends a "ready" that starts nothing; the test hands one to
// the app's client as if it had. Nothing is posted and the player still
// waits on the room list.
TEST_F(NoticesOnZone, AReadyThatStartsNoGameIsNoGameStart) {
  notifications.status = platform::NotificationAuthorisation::authorised;
  to_room_list();
  sit(0);
  app->onDeactivate();
  auto* client = dynamic_cast<vt::ZoneInProcess::Client*>(app->online.sesion->client());
  ASSERT_NE(client, nullptr);
  for (const protocol::Object& params : {protocol::Object{}, protocol::Object{{"turno", 1}, {"cartas", "1,2,3"}}})
    client->hand_over({"extension_response", {{"cmd", "ready"}, {"params", params}}});
  run();
  EXPECT_TRUE(notifications.posted.empty());
  EXPECT_EQ(app->pantallas.pantalla, 7u);
  EXPECT_TRUE(reachable("volver_bt"));
}

}  // namespace
}  // namespace velmora::shell::testing

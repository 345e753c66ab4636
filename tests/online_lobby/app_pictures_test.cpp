// The app's online screens against the real zone drawn offscreen to PNG, to
// be looked at: waiting seated on the room list, the online result screen,
// the rankings opened over it, the no-internet notice over the table's
// options sheet, and the sign-in notice of online play at 70 %. The pictures go to $VELMORA_APP_ONLINE_SHOTS when set,
// else to a temporary folder.
#include "tests/online_lobby/app_zone_fixture.h"
#include "tests/support/stage_pictures.h"

namespace velmora::shell::testing {
namespace {

class AppOnlinePictures : public AppOnZone {
 protected:
  void SetUp() override {
    ASSERT_EQ(pictures_.open(h.stage), "");
    AppOnZone::SetUp();
  }
  void shot(const std::string& name) {
    for (int i = 0; i < 3; ++i) h.stage.on_frame();
    pictures_.shot(h.stage, name);
  }

  vt::StagePictures pictures_{"VELMORA_APP_ONLINE_SHOTS"};
};

TEST_F(AppOnlinePictures, SeatedResultRankingsAndTheNotice) {
  online::testing::ZoneOpponent bea(zone, "g-bea", "Bea");
  to_room_list();
  sit(0);
  shot("app-sentado-esperando");
  ASSERT_TRUE(tap("volver_bt"));
  run();
  ASSERT_TRUE(tap("regla1"));
  bea.sit("Salón 1");
  run();
  sit(0);
  run(6'000);
  ASSERT_TRUE(tap("confbt"));
  network_down();
  shot("app-mesa-sinred");
  ASSERT_TRUE(tap("nointernet"));
  ASSERT_TRUE(tap("comienza"));  // the sheet's button: back to the game
  for (int i = 0; i < 100'000 && !app->pantallas.tablafinal; ++i) run(200);
  ASSERT_NE(app->pantallas.tablafinal, nullptr);
  run(2'000);
  shot("app-resultado-online");
  ASSERT_TRUE(tap("recordbt"));
  shot("app-resultado-rankings");
}

TEST_F(AppOnlinePictures, TheSignInNoticeOfOnlinePlay) {
  app->identidad.conectadoGoogle = false;
  ASSERT_TRUE(tap("jugar_multi"));
  shot("app-nofacebook");
}

}  // namespace
}  // namespace velmora::shell::testing

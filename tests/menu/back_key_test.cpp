// Esc away from a table does what the back or close control on top does.
#include "shell/back_key.h"

#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

class BackKeyTest : public AppFixture {};

TEST_F(BackKeyTest, EscClosesWhatIsOnTopAsItsOwnControlWould) {
  struct Case {
    std::vector<const char*> taps;  // from the menu to the screen
    const char* shown;
    unsigned pantalla;  // the screen code while it is shown
  };
  const Case cases[] = {
      {{"jugar_btcorta"}, "pantallaopciones", 4},
      {{"jugar_multi"}, "nofacebook", 1},
      {{"instrucciones"}, "fundamentos_bt", 1},
      {{"instrucciones", "fundamentos_bt"}, "pantfund", 1},  // a page over the rules menu: back to that menu
  };
  arranca();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    for (const char* tap : c.taps) ASSERT_TRUE(toca(tap)) << tap;
    ASSERT_TRUE(visible(c.shown));
    EXPECT_EQ(app->pantallas.pantalla, c.pantalla);
    ASSERT_TRUE(press_back_control(h.stage));
    h.loop.advance(20);
    EXPECT_FALSE(visible(c.shown));
    // Esc again until nothing is left to close: back at the bare menu.
    for (int i = 0; i < 4 && press_back_control(h.stage); ++i) h.loop.advance(20);
    EXPECT_EQ(app->pantallas.pantalla, 1u);
    EXPECT_TRUE(visible("jugar_btcorta"));
    EXPECT_FALSE(visible("fundamentos_bt"));
    EXPECT_FALSE(press_back_control(h.stage));  // the menu itself has nothing to go back to
  }
}

TEST_F(BackKeyTest, EscClosesTheNoInternetNoticeAsItsTouchWould) {
  arranca();
  for (bool (*press)(platform::Stage&) : {&press_notice, &press_back_control}) {
    app->errorcarga();
    ASSERT_TRUE(visible("nointernet"));
    ASSERT_TRUE(press(h.stage));
    EXPECT_FALSE(visible("nointernet"));
  }
  EXPECT_FALSE(press_notice(h.stage)) << "nothing left to close";
  EXPECT_TRUE(visible("jugar_btcorta"));
}

}  // namespace
}  // namespace velmora::shell::testing

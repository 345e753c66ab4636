// The break between two deals of a single-player game on a device with
// adverts: a loaded interstitial shown by the next-deal button holds the next
// deal until it is dismissed; without one the deal starts at once.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "table/scripted_player.h"

namespace velmora::shell::testing {
namespace {

class AdvertPauseTest : public AppFixture {
 protected:
  // Launch on a device with adverts whose consent needs no form.
  void arranca_con_anuncios() {
    ads.supported = true;
    ads.fake_consent().status = 1;
    ads.fake_consent().form_available = false;
    tracking.set_status(platform::TrackingStatus::authorised);
    crea();
    app->arranca();
    ASSERT_TRUE(ads.answer_initialised());
    ASSERT_TRUE(ads.fake_consent().answer_update({}));
    h.loop.advance(20);
    ASSERT_EQ(app->pantallas.pantalla, 1u);
  }
  // Plays the first deal of a game with a finger, up to the next-deal button.
  void juega_hasta_el_descanso() {
    ASSERT_TRUE(toca("jugar_btcorta"));
    ASSERT_TRUE(toca("comienza"));
    ASSERT_NE(app->juego.partida, nullptr);
    escoba::seeded_random finger(5);
    table::ScriptedPlayer player(h.stage, *app->juego.partida, finger);
    for (int i = 0; i < 100000 && !visible("siguientebt"); ++i) {
      h.loop.advance(20);
      if (!visible("siguientebt")) player.act();
    }
    ASSERT_TRUE(visible("siguientebt"));
  }
  int reparto() const { return app->juego.partida->deals(); }
};

TEST_F(AdvertPauseTest, TheNextDealWaitsForTheAdvertOrStartsAtOnce) {
  struct Case {
    const char* name;
    bool loaded;      // an interstitial is loaded when the button is pressed
    int shows;        // interstitials shown by the press
    bool waits;       // the next deal waits for the dismissal
  };
  const Case cases[] = {{"advert loaded", true, 1, true}, {"no advert loaded", false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arranca_con_anuncios();
    juega_hasta_el_descanso();
    const int primero = reparto();
    ads.interstitial().loaded = c.loaded;
    const int antes = ads.interstitial().show_requests;
    ASSERT_TRUE(toca("siguientebt"));
    h.loop.advance(1000);
    EXPECT_EQ(ads.interstitial().show_requests - antes, c.shows);
    EXPECT_EQ(reparto(), c.waits ? primero : primero + 1);
    if (c.waits) {
      ads.interstitial().open();
      ads.interstitial().dismiss();
      h.loop.advance(1000);
      EXPECT_EQ(reparto(), primero + 1);
      ads.interstitial().dismiss();  // a second dismissal starts nothing more
      h.loop.advance(1000);
      EXPECT_EQ(reparto(), primero + 1);
    }
    EXPECT_FALSE(visible("siguientebt"));
  }
}

}  // namespace
}  // namespace velmora::shell::testing

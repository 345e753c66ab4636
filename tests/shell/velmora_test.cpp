/*
 * Runs the whole app on fakes, from start-up to the menu and on to a table, and checks which
 * screen shows and whether the background music plays. Tests touch buttons by name, move the life
 * cycle between foreground and background, and advance the loop where the app needs time. The
 * music depends on three things together: the screen, the sound setting and whether the app is
 * active.
 */
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

using platform::ServiceError;
using platform::TrackingStatus;

class VelmoraTest : public AppFixture {};

// Each device answers start-up in its own way; every one ends in one menu.
TEST_F(VelmoraTest, EveryStartUpBranchEndsInTheMenuWithItsMusic) {
  // One row is one device. forms_shown is the count expected at the end: only the row whose form
  // is available, whose update succeeds and whose form loads expects 1.
  struct Case {
    const char* name;
    bool ads;
    TrackingStatus tracking;
    int consent_status;
    bool form;
    std::optional<ServiceError> update_failure;
    int forms_shown;
    std::optional<ServiceError> form_failure = {};
    bool en_fondo = false;  // the app is sent to the background before the adverts answer
  };
  const Case cases[] = {
      {"desktop: no advertising service", false, TrackingStatus::restricted, 0, false, {}, 0},
      {"tracking answered, no form", true, TrackingStatus::authorised, 1, false, {}, 0},
      {"tracking undecided, then denied", true, TrackingStatus::not_determined, 1, false, {}, 0},
      {"consent required, form loads", true, TrackingStatus::denied, 2, true, {}, 1},
      {"consent update fails", true, TrackingStatus::authorised, 2, true, ServiceError{5, "sin red"}, 0},
      {"consent form fails to load", true, TrackingStatus::authorised, 2, true, {}, 0, ServiceError{9, "roto"}},
      {"consent required, no form", true, TrackingStatus::denied, 2, false, {}, 0},
      {"menu built in the background", true, TrackingStatus::authorised, 1, false, {}, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture and its fakes, so every setting is written again for each row.
    // Without the reset of forms_shown the form shown in one row would be counted in the rows
    // after it.
    ads.supported = c.ads;
    ads.fake_consent().status = c.consent_status;
    ads.fake_consent().form_available = c.form;
    ads.fake_consent().forms_shown = 0;
    tracking.set_status(c.tracking);
    crea();
    app->arranca();
    // Start-up halts here until the player touches btcontinuar and the tracking question is
    // answered; only then is the store opened and the adverts asked for.
    if (c.tracking == TrackingStatus::not_determined) {
      // Only the explanation, over an empty app; the store stays closed.
      EXPECT_TRUE(visible("ios14pt"));
      EXPECT_EQ(app->memoria(), nullptr);
      EXPECT_EQ(app->pantallas.pantalla, 0u);
      lifecycle.activate();  // music may already play under it
      EXPECT_TRUE(suena_fondo());
      ASSERT_TRUE(toca("btcontinuar"));
      EXPECT_FALSE(visible("ios14pt"));
      tracking.answer(TrackingStatus::denied);
    }
    EXPECT_NE(app->memoria(), nullptr);  // open before the adverts answer
    // The adverts have not answered yet, so the menu is built while the app is inactive and its
    // music has to wait for activate() below.
    if (c.en_fondo) lifecycle.deactivate();
    if (c.ads) {
      EXPECT_EQ(app->pantallas.pantalla, 0u);
      ASSERT_TRUE(ads.answer_initialised());
      ASSERT_TRUE(ads.fake_consent().answer_update(c.update_failure));
      // The form is answered only after a successful update. When the update fails, start-up goes
      // on to the menu without one, so forms_shown stays 0 although a form is available.
      if (c.form && !c.update_failure) { ASSERT_TRUE(ads.fake_consent().answer_form(c.form_failure)); }
    }
    h.loop.advance(20);
    EXPECT_EQ(app->pantallas.pantalla, 1u);
    EXPECT_TRUE(visible("jugar_btcorta"));
    EXPECT_FALSE(visible("ios14pt"));
    EXPECT_EQ(suena_fondo(), !c.en_fondo);  // silent while in the background
    if (c.en_fondo) lifecycle.activate();
    EXPECT_TRUE(suena_fondo());
    EXPECT_EQ(ads.fake_consent().forms_shown, c.forms_shown);
  }
}

TEST_F(VelmoraTest, ASignInSetUpErrorIsWrittenOnTheMainDisplayAndTheMenuComes) {
  google.setup_error = "sin servicio";
  arranca();
  ASSERT_NE(app->pantallas.texto, nullptr);
  // The leading spaces and the ERROR:: prefix belong to the expected text; only the end comes from
  // setup_error.
  EXPECT_EQ(app->pantallas.texto->text(), "        ERROR::sin servicio");
  EXPECT_TRUE(visible("texto"));
}

TEST_F(VelmoraTest, TheBackgroundSilencesTheMenuAndATableStaysSilentWhenItComesBack) {
  arranca();
  lifecycle.deactivate();
  EXPECT_FALSE(app->activa());
  EXPECT_FALSE(suena_fondo());
  // Taken while silent, so the next start makes it starts + 1. The same figure is expected after
  // the table's trip to the background, which shows that no start was even tried there.
  const int starts = cuenta("fondosound");
  lifecycle.activate();
  EXPECT_TRUE(suena_fondo());
  EXPECT_EQ(cuenta("fondosound"), starts + 1);  // from its beginning

  ASSERT_TRUE(toca("jugar_btcorta"));
  ASSERT_TRUE(toca("comienza"));
  EXPECT_FALSE(suena_fondo());  // a game stops it
  lifecycle.deactivate();
  lifecycle.activate();
  EXPECT_FALSE(suena_fondo());
  EXPECT_EQ(cuenta("fondosound"), starts + 1);
}

TEST_F(VelmoraTest, WithSoundOffComingBackStartsNoMusic) {
  arranca();
  ASSERT_TRUE(toca("jugar_btcorta"));
  ASSERT_TRUE(toca("soundbt"));
  // Counted after the sound went off, so only a start caused by coming back could change it.
  const int starts = cuenta("fondosound");
  lifecycle.deactivate();
  lifecycle.activate();
  EXPECT_FALSE(suena_fondo());
  EXPECT_EQ(cuenta("fondosound"), starts);
}

TEST_F(VelmoraTest, TheInGameOptionsTurnSoundOnWithoutMusicAndTheMenuBringsItBack) {
  arranca();
  ASSERT_TRUE(toca("jugar_btcorta"));
  ASSERT_TRUE(toca("soundbt"));  // off
  ASSERT_TRUE(toca("comienza"));
  h.loop.advance(3000);
  ASSERT_TRUE(toca("confbt"));
  ASSERT_TRUE(toca("soundbt"));  // on, at the table
  // The setting and the sound are separate: sound is on again, but at a table the background music
  // stays silent until the menu returns.
  EXPECT_TRUE(app->musica());
  EXPECT_FALSE(suena_fondo());
  ASSERT_TRUE(toca("comienza"));
  h.loop.advance(100);
  ASSERT_TRUE(toca("homebt"));
  // Leaving the table takes two touches, homebt and then the confirmation sibt; only after that
  // does the menu load and start the music.
  ASSERT_TRUE(toca("sibt"));
  h.loop.advance(20);
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_TRUE(suena_fondo());
}

}  // namespace
}  // namespace velmora::shell::testing

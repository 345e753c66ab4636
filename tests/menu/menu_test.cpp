#include "platform/signin/sign_in_errors.h"
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

class MenuTest : public AppFixture {};

TEST_F(MenuTest, TheMenuPlaysTheMusicAndOffersItsButtonsSignedOut) {
  arranca();
  EXPECT_TRUE(suena_fondo());
  // back() is the last sound started, so this also says that nothing was started after the music.
  EXPECT_DOUBLE_EQ(sound.plays().back().volume, 0.05);
  for (const char* shown : {"jugar_btcorta", "jugar_multi", "instrucciones", "facelogbt", "faceanim"})
    EXPECT_TRUE(visible(shown)) << shown;
  for (const char* hidden : {"puntosbt", "logoutfcbt", "salirborrargooglebt", "ioslogin_bt", "salirapplebt",
                             "salirborrarapplebt"})
    EXPECT_FALSE(visible(hidden)) << hidden;
}

TEST_F(MenuTest, TheSignInSparkleTwinklesNowAndThenAndRestsBetween) {
  arranca();
  auto* anim = h.stage.find_as<platform::Clip>("faceanim");
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->playing());
  h.loop.advance(1000);
  EXPECT_FALSE(anim->playing());  // an idle menu redraws nothing
  // The sparkle is sampled just after launch, 1000 later and 4000 later. A change to its length or
  // its rest can move a sample into the wrong phase and fail this test.
  h.loop.advance(3000);
  EXPECT_TRUE(anim->playing());
}

TEST_F(MenuTest, EachButtonLeadsWhereItSays) {
  struct Case {
    const char* button;
    unsigned pantalla;      // the screen code after the tap
    const char* shown;      // what is on the stage then
    const char* closer;     // the tap that closes it again, or ""
  };
  // Only the options screen has a code of its own, 4. The notice and the rules menu lie over the
  // main menu, so the code stays 1 and visible() has to tell whether they are open. The notice is
  // its own closer: a tap on it removes it.
  const Case cases[] = {
      {"jugar_btcorta", 4, "pantallaopciones", "menubt"},
      {"jugar_multi", 1, "nofacebook", "nofacebook"},
      {"instrucciones", 1, "fundamentos_bt", "volverbt"},
  };
  arranca();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each tap is followed at once by the next, as two taps of one batch of
    // input: the screen left must already be off the display.
    ASSERT_TRUE(toca_ya(c.button));
    EXPECT_EQ(app->pantallas.pantalla, c.pantalla);
    EXPECT_TRUE(visible(c.shown));
    ASSERT_TRUE(toca_ya(c.closer));
    EXPECT_FALSE(visible(c.shown));
    EXPECT_EQ(app->pantallas.pantalla, 1u);
    // Opens and closes the options once more, because toca_ya() is false for a covered control: a
    // leftover of the closed screen lying over the button would show here.
    EXPECT_TRUE(toca_ya("jugar_btcorta") && toca_ya("menubt")) << "the menu is not on top";
    // Runs what the taps posted; a late task must not move the app off the menu.
    h.loop.advance(20);
    EXPECT_EQ(app->pantallas.pantalla, 1u);
  }
}

TEST_F(MenuTest, TheOptionsScreenReplacesTheMenuAndComesBackToANewOne) {
  arranca();
  const int fondo = cuenta("fondosound");
  ASSERT_TRUE(toca("jugar_btcorta"));
  EXPECT_EQ(app->pantallas.pantallauno, nullptr);
  EXPECT_FALSE(visible("jugar_btcorta"));
  EXPECT_TRUE(suena_fondo());  // the options screen keeps the menu's music
  // suena_fondo() alone would also be true after a restart; the unchanged number of starts shows
  // that the same playback goes on.
  EXPECT_EQ(cuenta("fondosound"), fondo);
  ASSERT_TRUE(toca("menubt"));
  EXPECT_EQ(app->pantallas.pantallaopciones, nullptr);
  EXPECT_EQ(cuenta("fondosound"), fondo + 1);  // the menu starts it again from its beginning
}

TEST_F(MenuTest, SignInChangesTheControlsInPlaceAndAFailedAttemptIsTold) {
  arranca();
  const platform::DisplayObject* menu = app->pantallas.pantallauno->pantalla().get();
  ASSERT_TRUE(toca("facelogbt"));
  EXPECT_TRUE(log.has("google_sign_in"));
  // This failure answers a tap on the sign-in button, so the player gets a notice.
  google.handlers.error(platform::ServiceError{-1, "no disponible"});
  EXPECT_TRUE(visible("avisologin"));
  ASSERT_TRUE(toca("avisologin"));
  EXPECT_FALSE(visible("avisologin"));

  google.handlers.signed_in(platform::GoogleUser{"g1", "Ana", "ana@example.com", ""});
  EXPECT_EQ(app->pantallas.pantallauno->pantalla().get(), menu);  // not rebuilt
  for (const char* shown : {"puntosbt", "logoutfcbt", "salirborrargooglebt"}) EXPECT_TRUE(visible(shown)) << shown;
  for (const char* hidden : {"facelogbt", "faceanim", "ioslogin_bt"}) EXPECT_FALSE(visible(hidden)) << hidden;
  EXPECT_EQ(app->identidad.myname, "Ana");
  ASSERT_TRUE(toca("puntosbt"));  // the rankings of the account, over the menu
  EXPECT_TRUE(visible("ganadasfacil"));
  ASSERT_TRUE(toca("volverbt"));
  EXPECT_FALSE(visible("ganadasfacil"));
  ASSERT_TRUE(toca("logoutfcbt"));
  EXPECT_TRUE(log.has("google_sign_out"));
  // The tap only asks for the sign-out; the controls are checked after the service's answer, given
  // here by hand.
  google.handlers.signed_out();
  EXPECT_TRUE(visible("facelogbt"));
  EXPECT_FALSE(visible("puntosbt"));
  EXPECT_FALSE(app->identidad.conectadoGoogle);
}

// A browser that cannot be started: the notice says so, on top, and the
// reason goes to the log; other failures keep the notice's own words.
TEST_F(MenuTest, ASignInWithoutABrowserSaysWhy) {
  struct Caso {
    int code;
    std::string body;
  } casos[] = {
      {platform::kSignInNoBrowser, "No se ha podido abrir el navegador del sistema para iniciar sesión."},
      {platform::kSignInNetwork, "No se ha podido iniciar sesión. Comprueba tu conexión e inténtalo de nuevo."},
  };
  arranca();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.code);
    trazas.clear();
    ASSERT_TRUE(toca("facelogbt"));
    google.handlers.error(platform::ServiceError{c.code, "xdg-open: not found"});
    auto* aviso = h.stage.find("avisologin");
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(::velmora::testing::reachable(h.stage, aviso));
    EXPECT_EQ(aviso->find_as<platform::TextField>("motivo")->text(), c.body);
    bool logged = false;
    for (const auto& t : trazas) logged = logged || t.find("xdg-open: not found") != std::string::npos;
    EXPECT_TRUE(logged);
    ASSERT_TRUE(toca("avisologin"));
    EXPECT_EQ(h.stage.find("avisologin"), nullptr);
  }
}

TEST_F(MenuTest, AQuietSignInFailureShowsNothing) {
  arranca();
  // The same error as in the test above, but with no tap before it: it is expected in the trace
  // and not on the screen.
  google.handlers.error(platform::ServiceError{-1, "no disponible"});
  EXPECT_FALSE(visible("avisologin"));
  EXPECT_FALSE(trazas.empty());
}

TEST_F(MenuTest, TheAppleButtonShowsOnlyWhereAppleSignInExists) {
  for (bool supported : {false, true}) {
    SCOPED_TRACE(supported);
    // Set before arranca(), which builds the app that reads it.
    apple.supported = supported;
    arranca();
    EXPECT_EQ(visible("ioslogin_bt"), supported);
    EXPECT_EQ(log.has("apple_credential_state "), supported);
    // Each pass must see only its own launch: if the true pass came first, its credential query
    // would still be in the log and fail the false pass.
    log.calls.clear();
  }
}

}  // namespace
}  // namespace velmora::shell::testing

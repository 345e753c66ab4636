/*
 * Works the app's menu by control names and checks which account controls show, what the deletion
 * dialogs say and do, and what seat one displays. A test sets flags such as apple.supported, calls
 * arranca() to reach the menu, then signs in with entra_google() or entra_apple() and reads the
 * controls back with mostrados(). Effects beyond the menu are read from the app's identity and
 * store, the call log and the traces. Several tests call arranca() once per case, so lists that
 * would carry over are cleared or declared inside the loop.
 */
#include <gtest/gtest.h>

#include "platform/display/text_field.h"
#include "table/avatar.h"
#include "table/table_screen.h"
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

// The order counts: mostrados() returns visible controls in this order and whole vectors are
// compared, so expected lists must follow it.
const std::vector<std::string> kSignInControls = {"puntosbt",     "facelogbt",  "faceanim",
                                                  "ioslogin_bt",  "logoutfcbt", "salirborrargooglebt",
                                                  "salirapplebt", "salirborrarapplebt"};

// The whole app to its menu; the sign-in controls read back as the set shown.
class SesionMenuTest : public AppFixture {
 public:
  std::vector<std::string> mostrados() {
    std::vector<std::string> shown;
    for (const auto& c : kSignInControls)
      if (visible(c)) shown.push_back(c);
    return shown;
  }
  void entra_google(const std::string& foto = "") {
    // Calls the handler directly, without touching the login button, so arranca() must have run
    // for the app's handler to be there.
    google.handlers.signed_in(platform::GoogleUser{"g-1", "Ana", "ana@example.com", foto});
  }
  void entra_apple() {
    // Needs the Apple button, so apple.supported must be true before the menu is built. In a
    // helper, a failed ASSERT leaves this function but not the test that called it.
    ASSERT_TRUE(toca("ioslogin_bt"));
    apple.succeed({"a.001", "eva@icloud.com", "Eva Sanz", "Eva"});
  }
  // Gives an empty string if the dialog, its "texto" child or the text field type is missing; the
  // caller's phrase checks then fail instead of a null being followed.
  std::string texto_de(const std::string& dialogo) {
    auto* d = h.stage.find(dialogo);
    auto* t = d ? dynamic_cast<platform::TextField*>(d->find("texto")) : nullptr;
    return t ? t->text() : "";
  }
  bool trazado(const std::string& linea) const {
    return std::find(trazas.begin(), trazas.end(), linea) != trazas.end();
  }
};

using Controles = std::vector<std::string>;

TEST_F(SesionMenuTest, TheMenuShowsTheControlsOfEachAccountState) {
  struct Case {
    const char* name;
    bool apple_supported;
    std::function<void(SesionMenuTest&)> entra;
    Controles shown;
  } cases[] = {
      {"signed out, no Apple here", false, [](SesionMenuTest&) {}, {"facelogbt", "faceanim"}},
      {"signed out, Apple offered", true, [](SesionMenuTest&) {}, {"facelogbt", "faceanim", "ioslogin_bt"}},
      {"Google", true, [](SesionMenuTest& t) { t.entra_google(); }, {"puntosbt", "logoutfcbt", "salirborrargooglebt"}},
      {"Apple", true, [](SesionMenuTest& t) { t.entra_apple(); }, {"puntosbt", "salirapplebt", "salirborrarapplebt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    apple.supported = c.apple_supported;
    arranca();
    google.complete_setup();
    // Kept to compare addresses: signing in must alter the menu that is already on stage, not put
    // another in its place.
    const auto* menu = app->pantallas.pantallauno->pantalla().get();
    c.entra(*this);
    EXPECT_EQ(mostrados(), c.shown);
    EXPECT_EQ(app->pantallas.pantallauno->pantalla().get(), menu);  // changed in place
    // Going to the table and back makes the app build the menu anew, this time with the account
    // state already known.
    ASSERT_TRUE(toca("jugar_btcorta"));  // and rebuilt the same way
    ASSERT_TRUE(toca("menubt"));
    EXPECT_EQ(mostrados(), c.shown);
  }
}

TEST_F(SesionMenuTest, AKeptGoogleSignInIsRestoredSilentlyAfterTheMenuIsShown) {
  // Set before arranca(), so the app finds a kept sign-in once setup completes.
  google.current_user = true;
  arranca();
  EXPECT_FALSE(log.has("google_sign_in_silently"));
  google.complete_setup();  // the keyring answered after the menu was built
  EXPECT_TRUE(log.has("google_sign_in_silently"));
  EXPECT_FALSE(log.has("google_sign_in"));
  // The silent request changes nothing by itself; the controls change when the signed_in event
  // arrives.
  EXPECT_EQ(mostrados(), (Controles{"facelogbt", "faceanim"}));
  entra_google();
  EXPECT_EQ(mostrados(), (Controles{"puntosbt", "logoutfcbt", "salirborrargooglebt"}));
  EXPECT_EQ(app->identidad.myidGoogle, "g-1");
}

TEST_F(SesionMenuTest, TheDeletionDialogsSayWhatGoesAndOnlyTheirYesDeletes) {
  struct Case {
    const char* name;
    std::function<void(SesionMenuTest&)> entra;
    const char* boton;
    const char* dialogo;
    const char* cuenta;
    // The trace left when the deletion request finds no score server. It shows that the request
    // was attempted, and its absence that it was not.
    const char* peticion;
  } cases[] = {
      {"Google", [](SesionMenuTest& t) { t.entra_google(); }, "salirborrargooglebt", "quieresborrargg", "Google",
       "sin servidor de puntuaciones: borradatosgoogle no enviada"},
      {"Apple", [](SesionMenuTest& t) { t.entra_apple(); }, "salirborrarapplebt", "quieresborrarap", "Apple",
       "sin servidor de puntuaciones: borradatosapple no enviada"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    apple.supported = true;
    // trazado() searches the whole list, so lines from the previous case must go.
    trazas.clear();
    arranca();
    c.entra(*this);
    // Taken before the dialog opens, so that refusing can be shown to restore exactly these
    // controls.
    const Controles signed_in = mostrados();
    ASSERT_TRUE(toca(c.boton));
    EXPECT_TRUE(visible(c.dialogo));
    const std::string texto = texto_de(c.dialogo);
    for (const char* said : {c.cuenta, "se borrarán", "partidas ganadas", "No se puede deshacer"})
      EXPECT_NE(texto.find(said), std::string::npos) << said << " in " << texto;

    // Refusing comes first and accepting second in the same run, which also shows that the dialog
    // can be opened again after a refusal.
    ASSERT_TRUE(toca("rechazar_bt"));
    EXPECT_FALSE(visible(c.dialogo));
    EXPECT_EQ(mostrados(), signed_in);
    EXPECT_FALSE(trazado(c.peticion));

    ASSERT_TRUE(toca(c.boton));
    ASSERT_TRUE(toca("aceptar_bt"));
    EXPECT_FALSE(visible(c.dialogo));
    EXPECT_TRUE(trazado(c.peticion));  // no score server here: signed out all the same
    // Apple is supported in both cases, so its login button returns after the Google sign-out as
    // well.
    EXPECT_EQ(mostrados(), (Controles{"facelogbt", "faceanim", "ioslogin_bt"}));
    EXPECT_FALSE(app->identidad.conectadoGoogle || app->identidad.conectadoIos);
  }
  EXPECT_EQ(app->memoria()->idApple(), "");
}

TEST_F(SesionMenuTest, AppleSignOutAndRevocationReturnTheMenuToSignedOutAndForgetTheIdentifier) {
  for (bool revoca : {false, true}) {
    SCOPED_TRACE(revoca);
    apple.supported = true;
    arranca();
    entra_apple();
    EXPECT_EQ(app->memoria()->idApple(), "a.001");
    // The cast makes both arms of the conditional void, which it needs because toca() returns a
    // value. Its result is dropped; the checks below would show a button that did nothing.
    revoca ? apple.revoke() : static_cast<void>(toca("salirapplebt"));
    EXPECT_EQ(mostrados(), (Controles{"facelogbt", "faceanim", "ioslogin_bt"}));
    EXPECT_EQ(app->identidad.myidApple, "");
    EXPECT_EQ(app->memoria()->idApple(), "");
    EXPECT_EQ(app->identidad.myname, "Eva");  // kept until the next sign-in
  }
}

TEST_F(SesionMenuTest, TheMenuAsksTheAppleCredentialStateOfTheKeptIdentifier) {
  apple.supported = true;
  arranca();
  entra_apple();
  ASSERT_TRUE(toca("salirapplebt"));
  // Put in by hand after signing out, and different from the a.001 of the sign-in, so the logged
  // query can only come from this value.
  app->identidad.myidApple = "a.777";
  // The state is asked for when the menu comes up, so the test leaves for the table and returns.
  ASSERT_TRUE(toca("jugar_btcorta"));
  ASSERT_TRUE(toca("menubt"));
  EXPECT_TRUE(log.has("apple_credential_state a.777"));
  apple.answer_state("authorized");
  EXPECT_TRUE(trazado("estado credencial apple authorized"));
}

TEST_F(SesionMenuTest, SeatOneShowsTheSignedInPlayerAndTheirPhotoOnceItArrives) {
  struct Case {
    const char* name;
    std::function<void(SesionMenuTest&)> entra;
    const char* nombre;
    const char* foto_pedida;
  } cases[] = {
      {"signed out", [](SesionMenuTest&) {}, "JUG 1", ""},
      {"Google", [](SesionMenuTest& t) { t.entra_google("https://p/ana.png"); }, "Ana", "https://p/ana.png"},
      {"Apple", [](SesionMenuTest& t) { t.entra_apple(); }, "Eva", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    apple.supported = true;
    arranca();
    // A fresh list per case, holding the requested address and the callback that delivers the
    // picture.
    std::vector<std::pair<std::string, std::function<void(platform::DisplayObject::Ptr)>>> pedidas;
    // Put in place after arranca() and before signing in, so the request is recorded instead of
    // fetched and the photo arrives when the test decides.
    app->app_platform().scores.fetch_picture = [&](const std::string& url, auto llega) {
      pedidas.emplace_back(url, llega);
    };
    c.entra(*this);
    ASSERT_TRUE(toca("jugar_btcorta"));
    ASSERT_TRUE(toca("comienza"));
    table::Avatar& yo = app->juego.partida->pantallados()->cuadroap(1).avatar();
    EXPECT_EQ(yo.nombre(), c.nombre);
    // An empty expected address means that no picture may be asked for at all, which holds when
    // signed out and for Apple.
    EXPECT_EQ(pedidas.size(), std::string(c.foto_pedida).empty() ? 0u : 1u);
    if (pedidas.empty()) continue;
    EXPECT_EQ(pedidas[0].first, c.foto_pedida);
    auto foto = std::make_shared<platform::DisplayObject>();
    pedidas[0].second(foto);
    // The arriving photo must be attached to the avatar's own display object.
    EXPECT_EQ(foto->parent(), yo.object().get());
    EXPECT_TRUE(foto->visible());

    // A photo that arrives after its game was left goes nowhere.
    app->comienza_fn();
    auto tarde = std::make_shared<platform::DisplayObject>();
    // The first game's callback is called a second time, now that another game has begun, so the
    // picture must not be attached to anything.
    pedidas[0].second(tarde);
    EXPECT_EQ(tarde->parent(), nullptr);
  }
}

}  // namespace
}  // namespace velmora::shell::testing

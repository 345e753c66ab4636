/*
 * Feeds sign-in events to the Google and Apple sessions and checks what they leave in the shared
 * identity, the local store, the view hooks and the traces. The fake services and the scripted
 * score server write to one call log, which lets a test compare the order of calls between them.
 * Google events are handed to the session's handlers directly, while Apple sign-ins start with
 * logApple() and end when the fake service answers. The fixture's state lives through a test's
 * whole loop, so cases reset what they count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "accounts/apple_session.h"
#include "accounts/google_session.h"
#include "platform/services/fake/fake_sign_in.h"
#include "platform/store/memory_backend.h"
#include "tests/signin/scripted_account_requests.h"

namespace velmora::accounts {
namespace {

using platform::AppleCredential;
using platform::GoogleUser;
using platform::ServiceError;

// The two flows over one identity, a scripted score server and a store in
// memory; the view counts menu refreshes and follow-ups.
class ProviderSessionsTest : public ::testing::Test {
 protected:
  // The screen hook reads pantalla at the moment it is called, so a test can change screens after
  // the sessions have been built.
  SignInHooks vista() {
    return {[this] { return pantalla; }, [this] { ++menu_refrescado; },
            [this](AccountKind t) { seguimientos.push_back(t); },
            [this](const std::string& l) { trazas.push_back(l); }};
  }
  // Compares whole lines, so a trace must match to the letter.
  bool trazado(const std::string& line) const {
    return std::find(trazas.begin(), trazas.end(), line) != trazas.end();
  }

  // Comes first because the fakes and the score server are built on it. The sessions come last, as
  // they use the services, the identity and the score server declared above them.
  platform::fake::CallLog log;
  platform::fake::FakeGoogleSignIn google_service{log};
  platform::fake::FakeAppleSignIn apple_service{log};
  testing::ScriptedAccountRequests cuenta{log};
  LocalStatistics memoria{platform::make_memory_store()};
  PlayerIdentity identidad;
  unsigned pantalla = 1;
  int menu_refrescado = 0;
  std::vector<AccountKind> seguimientos;
  std::vector<std::string> trazas;
  GoogleSession google{google_service, identidad, cuenta, vista()};
  AppleSession apple{apple_service, identidad, cuenta, [this] { return &memoria; }, vista()};
};

TEST_F(ProviderSessionsTest, AGoogleSignInFillsTheIdentityAndReachesTheMenuOrTheResultScreen) {
  // Screen 1 gets a menu refresh, screens 2 and 8 get a follow-up, and screen 4 gets neither; the
  // identity is filled in all four.
  struct Case {
    unsigned pantalla;
    int refrescos;
    std::size_t seguimientos;
  } cases[] = {{1, 1, 0}, {2, 0, 1}, {8, 0, 1}, {4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pantalla);
    pantalla = c.pantalla;
    menu_refrescado = 0;
    seguimientos.clear();
    google.signInHandler(GoogleUser{"g-1", "Ana", "ana@example.com", "https://p/a.png"});
    EXPECT_TRUE(identidad.conectadoGoogle);
    EXPECT_EQ(identidad.myname, "Ana");
    EXPECT_EQ(identidad.myemail, "ana@example.com");
    EXPECT_EQ(identidad.myphoto, "https://p/a.png");
    EXPECT_EQ(identidad.myidGoogle, "g-1");
    EXPECT_EQ(menu_refrescado, c.refrescos);
    EXPECT_EQ(seguimientos.size(), c.seguimientos);
  }
}

TEST_F(ProviderSessionsTest, GoogleErrorsAndSignOutEventsAreOnlyLogged) {
  google.errorHandlerGoogle(ServiceError{4, "provider not reached"});
  // The service's sign-out event leaves just a trace. The identity and menu change in
  // logoutfacebook(), tested next.
  google.signOutHandler();
  EXPECT_TRUE(trazado("GoogleSignInError::4::provider not reached"));
  EXPECT_TRUE(trazado("signOutHandler"));
  EXPECT_FALSE(identidad.conectadoGoogle);
  EXPECT_EQ(menu_refrescado, 0);
}

TEST_F(ProviderSessionsTest, GoogleSignOutWithOrWithoutDeletionEndsSignedOutAndKeepsTheName) {
  for (bool borra : {false, true}) {
    SCOPED_TRACE(borra);
    log.calls.clear();
    google.signInHandler(GoogleUser{"g-1", "Ana", "ana@example.com", ""});
    // Signing in on screen 1 has already refreshed the menu, so the count restarts to measure the
    // way out alone.
    menu_refrescado = 0;
    // Despite its name, logoutfacebook() is the plain Google sign-out here; the other call asks
    // for deletion as well.
    borra ? google.salirborrargooglefn2() : google.logoutfacebook();
    EXPECT_FALSE(identidad.conectadoGoogle);
    EXPECT_EQ(identidad.myname, "Ana");
    EXPECT_EQ(menu_refrescado, 1);
    EXPECT_TRUE(log.has("google_sign_out"));
    // Checked both ways: a plain sign-out must not send the deletion request.
    EXPECT_EQ(log.has("borradatosgoogle ana@example.com"), borra);
    if (borra) {
      // The deletion request has to go out before the service is signed out.
      EXPECT_LT(log.index_of("borradatosgoogle ana@example.com"), log.index_of("google_sign_out"));
    }
  }
}

TEST_F(ProviderSessionsTest, AnAppleCredentialWithANameSavesItAndOneWithoutFetchesIt) {
  struct Case {
    const char* name;
    AppleCredential credential;
    // The score server stub joins identifier, e-mail and name with spaces, so an empty e-mail
    // shows as two spaces in a row. The name sent is "Eva", not "Eva Sanz".
    const char* request;
    const char* myname;
    const char* myemail;
  } cases[] = {
      {"with name", {"a.001", "eva@icloud.com", "Eva Sanz", "Eva"}, "grabadatosapple a.001 eva@icloud.com Eva", "Eva", "eva@icloud.com"},
      {"with name, no e-mail", {"a.002", "", "Eva Sanz", "Eva"}, "grabadatosapple a.002  Eva", "Eva", ""},
      {"without name", {"a.003", "", "", ""}, "recuperadatosapple a.003", "antes", "antes@x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // "antes" marks old values. Without a name in the credential they must stay, since this test
    // leaves the data fetch unanswered; with a name, even an empty e-mail replaces the old one.
    identidad = PlayerIdentity{false, false, "antes", "antes@x", "", "", ""};
    menu_refrescado = 0;
    apple.logApple();
    apple_service.succeed(c.credential);
    EXPECT_TRUE(identidad.conectadoIos);
    EXPECT_EQ(identidad.myidApple, c.credential.user);
    EXPECT_EQ(memoria.idApple(), c.credential.user);
    EXPECT_TRUE(log.has(c.request));
    EXPECT_EQ(identidad.myname, c.myname);
    EXPECT_EQ(identidad.myemail, c.myemail);
    EXPECT_EQ(menu_refrescado, 1);
  }
}

TEST_F(ProviderSessionsTest, TheAppleDataAnswerSetsNameAndEmailLastRecordWinsAndAFailureKeepsThem) {
  apple.logApple();
  apple_service.succeed({"a.003", "", "", ""});
  // The records are applied in order, so the second one's name and e-mail are what remain.
  cuenta.answer({{"Primero", "uno@x"}, {"Eva", "eva@icloud.com"}});
  EXPECT_EQ(identidad.myname, "Eva");
  EXPECT_EQ(identidad.myemail, "eva@icloud.com");

  // A new fetch replaces the callbacks held by the stub, so fail() below reaches this request and
  // not the answered one.
  apple.recuperadatosapple();
  cuenta.fail();
  EXPECT_TRUE(trazado("error en base de datos apple"));
  EXPECT_EQ(identidad.myname, "Eva");
  EXPECT_EQ(identidad.myemail, "eva@icloud.com");
}

TEST_F(ProviderSessionsTest, AnAppleErrorIsLoggedAndThePlayerStaysSignedOut) {
  apple.logApple();
  apple_service.fail(ServiceError{1001, "cancelado"});
  EXPECT_TRUE(trazado("errorHandler(): [1001] :: cancelado"));
  EXPECT_FALSE(identidad.conectadoIos);
  // The store is written on success alone, so a failed sign-in leaves it empty.
  EXPECT_EQ(memoria.idApple(), "");
}

TEST_F(ProviderSessionsTest, EveryAppleWayOutClearsTheIdentifierHereAndInTheStore) {
  struct Case {
    const char* name;
    std::function<void(AppleSession&)> sale;
    unsigned pantalla;
    bool borra;
    // Revocation refreshes the menu even on screen 2, while a sign-out on screen 4 does not.
    int refrescos;
  } cases[] = {
      {"sign-out", [](AppleSession& a) { a.salirapplefn(); }, 1, false, 1},
      {"sign-out with deletion", [](AppleSession& a) { a.salirborrarapplefn2(); }, 1, true, 1},
      {"revoked on the menu", [](AppleSession& a) { a.revokedHandler(); }, 1, false, 1},
      {"revoked during a game", [](AppleSession& a) { a.revokedHandler(); }, 2, false, 1},
      {"sign-out away from the menu", [](AppleSession& a) { a.salirapplefn(); }, 4, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the deletion line of an earlier case would still be found and spoil the check for
    // the later ones.
    log.calls.clear();
    pantalla = 1;
    apple.logApple();
    apple_service.succeed({"a.001", "eva@icloud.com", "Eva Sanz", "Eva"});
    // Changed after signing in, so the sign-in always happens on the menu and just the way out
    // sees the other screen.
    pantalla = c.pantalla;
    menu_refrescado = 0;
    c.sale(apple);
    EXPECT_FALSE(identidad.conectadoIos);
    EXPECT_EQ(identidad.myidApple, "");
    EXPECT_EQ(memoria.idApple(), "");
    EXPECT_EQ(log.has("borradatosapple a.001"), c.borra);
    EXPECT_EQ(menu_refrescado, c.refrescos);
  }
}

TEST_F(ProviderSessionsTest, TheCredentialStateIsAskedForTheKeptIdentifierAndOnlyLogged) {
  // Set by hand with no sign-in, so the query has nothing but the kept identifier to go on.
  identidad.myidApple = "a.009";
  apple.consultaCredencial();
  EXPECT_TRUE(log.has("apple_credential_state a.009"));
  // "revoked" as an answer to a query is merely traced. It is revokedHandler() that clears the
  // identifier.
  apple_service.answer_state("revoked");
  apple_service.fail_state(ServiceError{2, "sin red"});
  EXPECT_TRUE(trazado("estado credencial apple revoked"));
  EXPECT_TRUE(trazado("error credencial apple [2] sin red"));
  EXPECT_EQ(identidad.myidApple, "a.009");
  EXPECT_FALSE(identidad.conectadoIos);
}

}  // namespace
}  // namespace velmora::accounts

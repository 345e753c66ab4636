/*
 * Drives the start-up sequence with scripted answers and checks the order of its steps, its
 * branches and that the menu is built once at the end. Answers from the tracking, advertising and
 * consent fakes arrive only when a test delivers them, so the state between a request and its
 * answer can be examined. Tests that need several start-ups build a local StartUp for each case
 * over the fixture's parts and clear the log first, because the log is shared. The last two tests
 * follow the background music through the lifecycle and sound fakes.
 */
#include <gtest/gtest.h>

#include "tests/shell/shell_fixture.h"

namespace velmora::shell::testing {
namespace {

using platform::ServiceError;
using platform::TrackingStatus;

class StartUpTest : public ShellFixture {};

TEST_F(StartUpTest, AnsweredTrackingRunsTheStepsInOrderUpToTheMenu) {
  // The three decided answers must give the same steps: a refusal changes nothing in the sequence,
  // and only an undecided status makes it wait.
  for (auto status : {TrackingStatus::authorised, TrackingStatus::denied, TrackingStatus::restricted}) {
    log.calls.clear();
    tracking.set_status(status);
    StartUp sequence{StartUpServices{lifecycle, core, apple, ads, tracking, google},
                     StartUpParts{ciclo, anuncios, notificaciones}, settings,
                     arranque_hooks()};
    sequence.start();
    // The store is open before the advertising service has answered.
    const std::vector<std::string> before_answer = {
        "keep_awake", "allow_background_execution", "on_activate", "on_deactivate",
        "native_initialise", "ads_setup", "ads_initialise", "notifications_setup",
        "notifications_subscribe", "notifications_request", "hook open_store",
        "hook prepare_seats"};
    // The whole log is compared, so an added, dropped or moved call fails here. The sequence now
    // waits in starting_adverts, with the store and the seats already prepared.
    EXPECT_EQ(log.calls, before_answer);
    EXPECT_EQ(sequence.state(), StartUpState::starting_adverts);
    ASSERT_TRUE(ads.answer_initialised());
    ASSERT_TRUE(ads.fake_consent().answer_update());
    EXPECT_EQ(sequence.state(), StartUpState::menu);
    EXPECT_FALSE(log.has("hook show_tracking_explanation"));
    // Only the relative order is fixed from here on: the interstitial is created first, then
    // Google sign-in is set up, then the menu is built, with other calls allowed in between.
    EXPECT_LT(log.index_of("interstitial_create"), log.index_of("google_setup"));
    EXPECT_LT(log.index_of("google_setup"), log.index_of("hook cargapantallauno"));
  }
}

TEST_F(StartUpTest, UndeterminedTrackingShowsOnlyTheExplanationUntilTheSystemAnswers) {
  tracking.set_status(TrackingStatus::not_determined);
  arranque.start();
  EXPECT_EQ(arranque.state(), StartUpState::awaiting_tracking);
  EXPECT_TRUE(log.has("hook show_tracking_explanation"));
  // The system's own request is on the list too: it may be made only after the player has left the
  // explanation.
  for (const char* later : {"ads_initialise", "notifications_setup", "hook open_store",
                            "hook cargapantallauno", "tracking_request"}) {
    EXPECT_FALSE(log.has(later)) << later;
  }
  arranque.continuarios14();
  arranque.continuarios14();  // a second tap on the gone button
  EXPECT_EQ(tracking.requests(), 1);
  EXPECT_TRUE(log.has("hook remove_tracking_explanation"));
  // An undecided answer leads to a second request without another tap, and the sequence stays
  // where it is, so the store is still not open.
  tracking.answer(TrackingStatus::not_determined);  // still undecided: ask again
  EXPECT_EQ(tracking.requests(), 2);
  EXPECT_FALSE(log.has("hook open_store"));
  tracking.answer(TrackingStatus::denied);  // a "no" goes on like a "yes"
  EXPECT_TRUE(log.has("ads_initialise"));
  EXPECT_TRUE(log.has("hook open_store"));
  ASSERT_TRUE(ads.answer_initialised());
  ASSERT_TRUE(ads.fake_consent().answer_update());
  EXPECT_TRUE(menu_shown());
}

TEST_F(StartUpTest, EveryConsentBranchEndsInOneMenuAndShowsTheFormOnlyWhenRequired) {
  struct Case {
    const char* name;
    // In the rows below, 2 is the status that leads to a shown form. With 1 the form is loaded but
    // not shown.
    int status;
    bool form_available;
    std::optional<ServiceError> update_failure;
    std::optional<ServiceError> form_failure;
    bool form_shown;
    const char* trace;  // a line the trace must hold, or ""
  };
  const std::vector<Case> cases = {
      {"required, form loads", 2, true, {}, {}, true, "estado consentimiento 2"},
      {"not required, form loads", 1, true, {}, {}, false, ""},
      {"required, no form", 2, false, {}, {}, false, ""},
      {"update fails", 2, true, ServiceError{3, "sin red"}, {}, false, "ERROR UPDATE: [3] sin red"},
      {"form fails", 2, true, {}, ServiceError{7, "roto"}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own advertising fake, so forms_shown starts afresh and is 0 or 1. The
    // advertising calls go to case_log, while the hooks still write to the fixture's log, which
    // count reads.
    fake::CallLog case_log;
    fake::FakeAdvertising case_ads{case_log};
    case_ads.fake_consent().status = c.status;
    case_ads.fake_consent().form_available = c.form_available;
    Adverts case_anuncios{case_ads, settings.ad_units, fondo, anuncios_hooks()};
    tracking.set_status(TrackingStatus::authorised);
    log.calls.clear();
    trazas.clear();
    StartUp sequence{StartUpServices{lifecycle, core, apple, case_ads, tracking, google},
                     StartUpParts{ciclo, case_anuncios, notificaciones}, settings,
                     arranque_hooks()};
    sequence.start();
    ASSERT_TRUE(case_ads.answer_initialised());
    ASSERT_TRUE(case_ads.fake_consent().answer_update(c.update_failure));
    // A form is requested only after a successful update that has one available; in the other rows
    // there is no form answer to deliver. The row with status 1 still needs this answer, since its
    // form is loaded too.
    if (c.form_available && !c.update_failure) {
      ASSERT_TRUE(case_ads.fake_consent().answer_form(c.form_failure));
    }
    EXPECT_EQ(case_ads.fake_consent().forms_shown, c.form_shown ? 1 : 0);
    EXPECT_EQ(count("hook cargapantallauno"), 1);
    // Adverts are created in every branch, including those where the consent update or the form
    // failed.
    EXPECT_TRUE(case_anuncios.exists());
    // Tests the first character, so a row with an empty text skips the search.
    if (*c.trace) {
      EXPECT_NE(std::find(trazas.begin(), trazas.end(), c.trace), trazas.end());
    }
    // A late or repeated answer changes nothing.
    sequence.updateSuccessHandler();
    sequence.loadFormSuccessHandler();
    sequence.initialisedHandler();
    sequence.initialisedHandler2();
    EXPECT_EQ(count("hook cargapantallauno"), 1);
    EXPECT_EQ(case_ads.fake_consent().forms_shown, c.form_shown ? 1 : 0);
  }
}

TEST_F(StartUpTest, WithoutAnAdvertisingServiceTheMenuComesAtOnceWithoutAdverts) {
  // Either flag alone is enough to go without adverts: first the service is unsupported, then it
  // is supported but its network is not.
  for (auto [supported, network] : {std::pair{false, true}, std::pair{true, false}}) {
    log.calls.clear();
    ads.supported = supported;
    ads.network_supported = network;
    StartUp sequence{StartUpServices{lifecycle, core, apple, ads, tracking, google},
                     StartUpParts{ciclo, anuncios, notificaciones}, settings,
                     arranque_hooks()};
    sequence.start();
    // No answer has been delivered, so the menu must be reached within start() itself.
    EXPECT_EQ(sequence.state(), StartUpState::menu);
    EXPECT_TRUE(menu_shown());
    EXPECT_TRUE(log.has("hook open_store"));
    EXPECT_TRUE(log.has("google_setup"));
    for (const char* absent : {"ads_setup", "ads_initialise", "banner_create", "interstitial_create",
                               "hook show_tracking_explanation"}) {
      EXPECT_FALSE(log.has(absent)) << absent;
    }
    EXPECT_FALSE(anuncios.exists());
  }
}

TEST_F(StartUpTest, ASignInSetUpErrorIsShownAndTheMenuIsStillBuilt) {
  struct Case {
    std::optional<std::string> subscribe_error;
    std::optional<std::string> setup_error;
    // A failed subscription ends the Google step before setup is called; in the second row setup
    // is called and fails itself.
    bool setup_called;
  };
  const std::vector<Case> cases = {
      {"sin servicio", {}, false},
      {{}, "cliente no valido", true},
  };
  for (const auto& c : cases) {
    // Each row sets exactly one of the two errors, so the one dereferenced here has a value.
    const std::string message = c.subscribe_error ? *c.subscribe_error : *c.setup_error;
    SCOPED_TRACE(message);
    log.calls.clear();
    texto.clear();
    trazas.clear();
    google.subscribe_error = c.subscribe_error;
    google.setup_error = c.setup_error;
    // Without adverts start() runs through to the menu, so the rows need no advertising or consent
    // answers.
    ads.supported = false;
    StartUp sequence{StartUpServices{lifecycle, core, apple, ads, tracking, google},
                     StartUpParts{ciclo, anuncios, notificaciones}, settings,
                     arranque_hooks()};
    sequence.start();
    EXPECT_EQ(log.has("google_setup"), c.setup_called);
    // The displayed line has eight spaces before the message and the traced one has none.
    EXPECT_EQ(texto, std::vector<std::string>{"        ERROR::" + message});
    EXPECT_NE(std::find(trazas.begin(), trazas.end(), "ERROR::" + message), trazas.end());
    EXPECT_TRUE(menu_shown());
  }
}

TEST_F(StartUpTest, TheSignInSetUpCarriesTheSettingAndRestoresAKeptSignIn) {
  // arranque already exists at this point, so the test also requires the client id to be read when
  // sign-in is set up, not when StartUp is constructed.
  settings.google_client_id_ios = "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com";
  start_to_menu();
  ASSERT_TRUE(google.options.has_value());
  EXPECT_TRUE(google.options->request_email);
  EXPECT_EQ(google.options->ios_client_id, settings.google_client_id_ios);
  // Set-up is completed twice: first without a kept user, which must not start a silent sign-in,
  // then with one, which must.
  google.complete_setup();
  EXPECT_FALSE(log.has("google_sign_in_silently"));
  google.current_user = true;
  google.complete_setup();
  EXPECT_TRUE(log.has("google_sign_in_silently"));
  google.handlers.signed_in(platform::GoogleUser{"1", "Ana", "ana@example.org", ""});
  EXPECT_TRUE(log.has("hook signInHandler"));
}

TEST_F(StartUpTest, AppleRevocationIsSubscribedOnlyWhereAppleSignInExists) {
  for (bool supported : {false, true}) {
    log.calls.clear();
    apple.supported = supported;
    // Reset so that a handler from an earlier start-up cannot be the one called below.
    apple.revoked = nullptr;
    StartUp sequence{StartUpServices{lifecycle, core, apple, ads, tracking, google},
                     StartUpParts{ciclo, anuncios, notificaciones}, settings,
                     arranque_hooks()};
    sequence.start();
    EXPECT_EQ(log.has("apple_on_revoked"), supported);
    if (supported) {
      apple.revoked();
      EXPECT_TRUE(log.has("hook revokedHandler"));
    }
  }
}

TEST_F(StartUpTest, TheMusicStopsInTheBackgroundAndComesBackOnlyAwayFromATable) {
  struct Case {
    unsigned pantalla;
    bool musica;
    bool plays_again;
  };
  const std::vector<Case> cases = {
      {0, true, true},  // still starting: music under the tracking screen
      {1, true, true},  {4, true, true},  {6, true, true},
      {2, true, false}, {8, true, false}, {1, false, false},
  };
  // ciclo hears of activation only once start() has subscribed to the lifecycle service.
  start_to_menu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pantalla);
    pantalla = c.pantalla;
    musica = c.musica;
    fondo.start();
    // The id is kept because soundfondo() goes back to 0 on deactivation, and the old sound still
    // has to be checked as stopped.
    const auto playing = fondo.soundfondo();
    lifecycle.deactivate();
    EXPECT_FALSE(ciclo.activa());
    EXPECT_FALSE(sound.playing(playing));
    EXPECT_EQ(fondo.soundfondo(), 0u);
    lifecycle.activate();
    EXPECT_TRUE(ciclo.activa());
    // Screen and music setting are read when the app returns: 0, 1, 4 and 6 bring the music back,
    // 2 and 8 do not, and neither does screen 1 with the music off.
    EXPECT_EQ(fondo.soundfondo() != 0, c.plays_again);
    if (c.plays_again) {
      EXPECT_EQ(sound.plays().back().name, "fondosound");
      EXPECT_DOUBLE_EQ(sound.plays().back().volume, 0.05);
    }
  }
  // The log is not cleared between rows, so the seven deactivations must give seven calls.
  EXPECT_EQ(count("hook paraAplauso"), static_cast<int>(cases.size()));
}

TEST_F(StartUpTest, TheMusicStartsAgainAtItsEnd) {
  pantalla = 1;
  fondo.start();
  const auto first = fondo.soundfondo();
  // The end of the sound starts a new one with an id of its own, and stop() must then act on that
  // second id, not on the first.
  ASSERT_TRUE(sound.finish(first));
  const auto second = fondo.soundfondo();
  EXPECT_NE(second, 0u);
  EXPECT_NE(second, first);
  EXPECT_TRUE(sound.playing(second));
  fondo.stop();
  EXPECT_FALSE(sound.playing(second));
}

}  // namespace
}  // namespace velmora::shell::testing

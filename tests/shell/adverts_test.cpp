/*
 * Drives the adverts with a fake service whose events (loaded, opened, dismissed, failed) the
 * tests fire by hand, in usual and unusual orders. A break begins when the next-deal button is
 * shown; a press then either starts the deal at once or asks for an advert whose dismissal starts
 * it. The tests hold to one deal per break, counted in the fixture's deals, and watch the banner,
 * the music and the number of requests around it. The last test runs the same calls on the
 * desktop's service, where nothing is ever shown.
 */
#include <gtest/gtest.h>

#include "platform/loop/virtual_event_loop.h"
#include "platform/services/desktop_advertising.h"
#include "tests/shell/shell_fixture.h"

namespace velmora::shell::testing {
namespace {

// Adverts after a start-up on a device with the advertising service.
class AdvertsTest : public ShellFixture {
 protected:
  // Each test starts at the menu with the banner already delivered and a first interstitial
  // requested but not yet loaded.
  void SetUp() override {
    start_to_menu();
    ASSERT_TRUE(ads.deliver_banner());
  }
  fake::FakeInterstitial& interstitial() { return ads.interstitial(); }
  // A deal ends: the table shows the next-deal button.
  void a_break_begins() {
    // 2 is the table, where the end of an advert brings no music back.
    pantalla = 2;
    anuncios.on_next_deal_shown();
  }
};

TEST(AdUnits, AndroidOrIosByScreenWidth) {
  const AdUnits u;
  // The cases hold references into the units, so u has to outlive them.
  struct Case {
    bool android;
    int screenX;
    const std::string& banner;
    const std::string& intersticial;
  };
  // Width matters only off Android, and 700 is the first large width: 699 takes the small units
  // and 700 the large ones. A width of 0 counts as small.
  const std::vector<Case> cases = {
      {true, 500, u.android_banner, u.android_interstitial},
      {true, 1200, u.android_banner, u.android_interstitial},
      {false, 699, u.ios_small_banner, u.ios_small_interstitial},
      {false, 700, u.ios_large_banner, u.ios_large_interstitial},
      {false, 0, u.ios_small_banner, u.ios_small_interstitial},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(banner_unit(u, c.android, c.screenX), c.banner) << c.screenX;
    EXPECT_EQ(interstitial_unit(u, c.android, c.screenX), c.intersticial) << c.screenX;
  }
}

// Both units are chosen when the adverts are created, by the service's
// implementation and the width read just before.
TEST(AdUnits, CreationSetsBothUnitsForTheDevice) {
  const Settings settings;
  const AdUnits& u = settings.ad_units;
  struct Case {
    std::string implementation;
    int screenX;
    const std::string& banner;
    const std::string& intersticial;
  };
  // The name is compared exactly: "android" in lower case is not Android, so at 700 it gets the
  // large iOS units.
  const std::vector<Case> cases = {
      {"Android", 1080, u.android_banner, u.android_interstitial},
      {"Android", 480, u.android_banner, u.android_interstitial},
      {"iOS", 699, u.ios_small_banner, u.ios_small_interstitial},
      {"iOS", 700, u.ios_large_banner, u.ios_large_interstitial},
      {"android", 700, u.ios_large_banner, u.ios_large_interstitial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.implementation + " " + std::to_string(c.screenX));
    // A new service and new adverts for each case, so no unit is left over from the one before.
    fake::CallLog log;
    fake::FakeAdvertising ads{log};
    ads.implementation = c.implementation;
    platform::RecordingSound sound;
    BackgroundMusic fondo{sound, [] { return 1u; }, [] { return true; }};
    Adverts anuncios{ads, u, fondo, AdvertsHooks{}};
    anuncios.create(c.screenX);
    // The interstitial has its unit as soon as create returns, while the banner is checked only
    // after its delivery.
    EXPECT_EQ(ads.interstitial().unit, c.intersticial);
    ASSERT_TRUE(ads.deliver_banner());
    EXPECT_EQ(ads.banner().unit, c.banner);
  }
}

TEST_F(AdvertsTest, TheBannerIsPlacedWithItsUnitAndShownAtOnce) {
  // The fixture's device falls on the small iOS side of the choice tested above.
  EXPECT_EQ(ads.banner().unit, settings.ad_units.ios_small_banner);
  EXPECT_EQ(interstitial().unit, settings.ad_units.ios_small_interstitial);
  EXPECT_TRUE(ads.banner().adaptive);
  EXPECT_TRUE(ads.banner().bottom_centre);
  EXPECT_EQ(ads.banner().loads, 1);
  EXPECT_TRUE(ads.banner().visible);
  // The menu asked for the first interstitial.
  EXPECT_EQ(interstitial().load_requests, 1);
}

TEST_F(AdvertsTest, WithAnAdvertLoadedTheNextDealWaitsForItsDismissal) {
  interstitial().finish_load();
  // The music plays first, so the silence checked below is the advert's doing.
  fondo.start();
  a_break_begins();
  anuncios.amanosiguiente();
  // The press only asks for the advert. The deal waits through its opening too and starts at the
  // dismissal.
  EXPECT_EQ(interstitial().show_requests, 1);
  EXPECT_EQ(deals, 0);
  interstitial().open();
  EXPECT_TRUE(anuncios.interstmostrado());
  // While the advert is open the banner is hidden and the music has no sound handle; the dismissal
  // brings back the banner alone.
  EXPECT_FALSE(ads.banner().visible);
  EXPECT_EQ(fondo.soundfondo(), 0u);
  EXPECT_EQ(deals, 0);
  interstitial().dismiss();
  EXPECT_EQ(deals, 1);
  EXPECT_TRUE(ads.banner().visible);
  EXPECT_FALSE(anuncios.interstmostrado());
  EXPECT_EQ(fondo.soundfondo(), 0u);  // over a table: no music
}

TEST_F(AdvertsTest, WithNoAdvertLoadedTheNextDealStartsAtOnceAndOneIsRequested) {
  a_break_begins();
  // The menu has already made a request, so the test compares with the count before the press.
  const int requests = interstitial().load_requests;
  anuncios.amanosiguiente();
  EXPECT_EQ(deals, 1);
  EXPECT_EQ(interstitial().load_requests, requests + 1);
  EXPECT_EQ(interstitial().show_requests, 0);
}

TEST_F(AdvertsTest, TheThirdPressStartsTheDealWhenTheAdvertFailsToShow) {
  interstitial().finish_load();
  a_break_begins();
  for (int press = 1; press <= 2; ++press) {
    anuncios.amanosiguiente();
    // A failed show does not start the deal; it leaves the player at the button, and the press
    // stays counted.
    interstitial().fail_show(1);
    EXPECT_EQ(deals, 0) << press;
    EXPECT_EQ(anuncios.punteroanuncio(), press);
  }
  // The third press no longer waits. It still asks for the advert, which makes three shows, but
  // starts the deal itself and clears the flag, so a later dismissal finds nothing to start.
  anuncios.amanosiguiente();
  EXPECT_EQ(deals, 1);
  EXPECT_FALSE(anuncios.intersticialpuntos());
  EXPECT_EQ(interstitial().show_requests, 3);
  // The third advert may still open and close: the deal is not started again.
  interstitial().open();
  interstitial().dismiss();
  EXPECT_EQ(deals, 1);
  // One trace for each failed show; the number is the code given to fail_show.
  EXPECT_EQ(std::count(trazas.begin(), trazas.end(), "Error 1"), 2);
}

TEST_F(AdvertsTest, EachBreakCountsItsOwnPresses) {
  // Three rounds are needed: if presses added up across breaks, the third round would reach the
  // third press and start its deal without waiting for the advert.
  for (int round = 1; round <= 3; ++round) {
    interstitial().finish_load();
    a_break_begins();
    anuncios.amanosiguiente();
    EXPECT_EQ(anuncios.punteroanuncio(), 1);
    interstitial().open();
    interstitial().dismiss();
    EXPECT_EQ(deals, round);
  }
}

TEST_F(AdvertsTest, ADismissalAfterTheDealHasStartedStartsNoOtherDeal) {
  interstitial().finish_load();
  a_break_begins();
  anuncios.amanosiguiente();
  interstitial().open();
  interstitial().dismiss();
  ASSERT_EQ(deals, 1);
  // `intersticialpuntos` is still set; another advert over the same game closes.
  interstitial().finish_load();
  // This advert is shown without a press for a next deal, so its dismissal must leave the count at
  // 1 although the flag is still set.
  EXPECT_TRUE(anuncios.show_interstitial());
  interstitial().open();
  interstitial().dismiss();
  EXPECT_EQ(deals, 1);
}

// A late advert that closes when no press of this break waits for it starts
// nothing: one deal per break, whatever order the service's events come in.
TEST_F(AdvertsTest, ALateDismissalNeverStartsAnUnaskedDeal) {
  // deals is the total expected once the late advert has closed, counted from zero for each case.
  struct Case {
    const char* name;
    std::function<void()> before_late_advert;
    int deals;
  };
  auto press_with_advert = [this] {
    interstitial().finish_load();
    a_break_begins();
    anuncios.amanosiguiente();
  };
  const std::vector<Case> cases = {
      {"the first advert failed, the second press found none loaded",
       [&] {
         // The first press asks for an advert that fails. The second finds none loaded and starts
         // the deal, so the count is 1 before the late advert opens and must stay 1 after it
         // closes.
         press_with_advert();
         interstitial().fail_show(3);
         interstitial().loaded = false;
         anuncios.amanosiguiente();
       },
       1},
      {"a new break began before the old advert closed",
       [&] {
         // The press belongs to the old break. Beginning a new one drops it, so the old advert's
         // dismissal starts nothing and the count stays 0.
         press_with_advert();
         interstitial().fail_show(3);
         a_break_begins();
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deals = 0;
    c.before_late_advert();
    const int before = deals;
    interstitial().open();
    interstitial().dismiss();
    // The first check shows that the late advert added no deal, the second that the steps before
    // it led to the expected number.
    EXPECT_EQ(deals, before);
    EXPECT_EQ(deals, c.deals);
    // Building the menu clears the break flag, so the next case does not inherit it.
    anuncios.on_menu_built();
  }
}

TEST_F(AdvertsTest, TheOptionsScreenShowsALoadedAdvertAndItsDismissalRestartsTheMusic) {
  struct Case {
    unsigned pantalla;
    bool musica;
    bool music_after;
  };
  // Only screen 4, the options, gets its music back, and only with the music setting on. Screens 2
  // and 8 stay silent even with it on.
  const std::vector<Case> cases = {{4, true, true}, {4, false, false}, {2, true, false}, {8, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pantalla);
    pantalla = c.pantalla;
    musica = c.musica;
    // Stopped first, so that a sound found afterwards can only come from the dismissal.
    fondo.stop();
    interstitial().finish_load();
    ASSERT_TRUE(anuncios.show_interstitial());
    interstitial().open();
    interstitial().dismiss();
    EXPECT_EQ(fondo.soundfondo() != 0, c.music_after);
    // No next deal was asked for, so closing these adverts starts none.
    EXPECT_EQ(deals, 0);
  }
  EXPECT_FALSE(anuncios.show_interstitial());  // none loaded now
}

TEST_F(AdvertsTest, TheMenuClearsTheBreakFlagAndAsksOnlyWhenNoneIsLoaded) {
  interstitial().finish_load();
  a_break_begins();
  anuncios.amanosiguiente();
  ASSERT_TRUE(anuncios.intersticialpuntos());
  // An advert is loaded and not yet shown at this point, so the first menu must not ask for
  // another; the second, with none loaded, asks exactly once.
  const int requests = interstitial().load_requests;
  anuncios.on_menu_built();
  EXPECT_FALSE(anuncios.intersticialpuntos());
  EXPECT_EQ(interstitial().load_requests, requests);  // still loaded
  interstitial().loaded = false;
  anuncios.on_menu_built();
  EXPECT_EQ(interstitial().load_requests, requests + 1);
}

TEST_F(AdvertsTest, TheOnlineResultScreenLeavesAtOnceWithOrWithoutAnAdvert) {
  for (bool loaded : {true, false}) {
    interstitial().loaded = loaded;
    // The fake's counters run on through both rounds, so each round compares with its own start.
    const int shows = interstitial().show_requests;
    const int loads = interstitial().load_requests;
    // Cleared so that the hook call of the first round cannot pass for that of the second.
    log.calls.clear();
    anuncios.cargaintersticialmulti();
    // The hook runs without any open or dismiss event: this screen never waits for the advert.
    // With one loaded it is shown, otherwise one is requested for later.
    EXPECT_TRUE(log.has("hook nuevapartidam"));
    EXPECT_EQ(interstitial().show_requests, shows + (loaded ? 1 : 0));
    EXPECT_EQ(interstitial().load_requests, loads + (loaded ? 0 : 1));
  }
}

TEST_F(AdvertsTest, ABannerThatArrivesDuringAnAdvertWaitsForItsDismissal) {
  // The fixture's banner has already arrived, so this order needs a service and adverts of its
  // own. The width of 800 selects the large units.
  fake::CallLog late_log;
  fake::FakeAdvertising late_ads{late_log};
  Adverts late{late_ads, settings.ad_units, fondo, anuncios_hooks()};
  late.create(800);
  late_ads.interstitial().finish_load();
  ASSERT_TRUE(late.show_interstitial());
  late_ads.interstitial().open();
  // The banner arrives while the advert is open. It is kept with its unit but stays hidden until
  // the dismissal.
  ASSERT_TRUE(late_ads.deliver_banner());
  EXPECT_FALSE(late_ads.banner().visible);
  EXPECT_EQ(late_ads.banner().unit, settings.ad_units.ios_large_banner);
  late_ads.interstitial().dismiss();
  EXPECT_TRUE(late_ads.banner().visible);
}

// The desktop has no advertising service: every pause goes on at once.
TEST(AdvertsDesktop, EveryPauseGoesOnAtOnce) {
  platform::VirtualEventLoop loop;
  platform::DesktopAdvertising ads(loop);
  platform::RecordingSound sound;
  BackgroundMusic fondo{sound, [] { return 2u; }, [] { return true; }};
  int deals = 0, leaves = 0;
  Settings settings;
  Adverts anuncios{ads, settings.ad_units, fondo,
                   AdvertsHooks{[&] { ++deals; }, [&] { ++leaves; }, {}}};
  EXPECT_FALSE(anuncios.exists());
  anuncios.on_menu_built();
  EXPECT_FALSE(anuncios.show_interstitial());
  // Each break gets its deal on the first press, with no event from the loop in between.
  for (int press = 1; press <= 3; ++press) {
    anuncios.on_next_deal_shown();
    anuncios.amanosiguiente();
    EXPECT_EQ(deals, press);
  }
  anuncios.cargaintersticialmulti();
  EXPECT_EQ(leaves, 1);
  // Runs whatever is still waiting in the loop, to show that no late event adds a fourth deal.
  loop.run_ready();
  EXPECT_EQ(deals, 3);
}

}  // namespace
}  // namespace velmora::shell::testing

// The desktop backends answer honestly: no advertising network, no tracking
// prompt, no sign-in yet; every answer comes later, through the loop.
#include <gtest/gtest.h>

#include "platform/loop/virtual_event_loop.h"
#include "platform/services/desktop_advertising.h"
#include "platform/services/desktop_lifecycle.h"
#include "platform/services/desktop_sign_in.h"
#include "platform/services/desktop_tracking.h"

namespace velmora::platform {
namespace {

TEST(DesktopAdvertising, SaysItIsAbsentAndFailsWhatIsAskedOfItLater) {
  VirtualEventLoop loop;
  DesktopAdvertising ads(loop);
  EXPECT_FALSE(ads.is_supported());
  EXPECT_FALSE(ads.is_platform_supported(AdNetwork::google_mobile_ads));
  // Each handler adds its own label, so one comparison at the end checks which handlers ran, with
  // what code and in what order.
  std::vector<std::string> events;
  ads.consent().request_update([&] { events.push_back("update ok"); },
                               [&](const ServiceError& e) { events.push_back("update " + std::to_string(e.code)); });
  auto& interstitial = ads.create_interstitial();
  InterstitialHandlers handlers;
  handlers.loaded = [&] { events.push_back("loaded"); };
  handlers.error = [&](int code) { events.push_back("load " + std::to_string(code)); };
  handlers.failed_to_show = [&](int code) { events.push_back("show " + std::to_string(code)); };
  interstitial.set_handlers(handlers);
  interstitial.load();
  interstitial.show();
  // No handler may run inside the call that caused it, or a caller could be re-entered halfway
  // through its own work.
  EXPECT_TRUE(events.empty());
  loop.run_ready();
  // The answers come in the order of the requests, each with code -1. `show` reports its own
  // failure even though no load succeeded before it.
  EXPECT_EQ(events, (std::vector<std::string>{"update -1", "load -1", "show -1"}));
  EXPECT_FALSE(interstitial.is_loaded());
}

TEST(DesktopTracking, IsRestrictedAndARequestOnlyReportsItAgain) {
  VirtualEventLoop loop;
  DesktopTracking tracking(loop);
  int changes = 0;
  tracking.on_status_changed([&] { ++changes; });
  tracking.request_authorisation();
  // Registering the handler and making the request report nothing by themselves; the notice waits
  // for the loop.
  EXPECT_EQ(changes, 0);
  loop.run_ready();
  // The handler runs even though the status stays restricted, so code that waits for a reply to
  // its request is not left hanging.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tracking.status(), TrackingStatus::restricted);
}

TEST(DesktopSignIn, SetsUpWithoutAUserAndRefusesEverySignIn) {
  VirtualEventLoop loop;
  DesktopGoogleSignIn google(loop);
  DesktopAppleSignIn apple(loop);
  std::vector<std::string> events;
  EXPECT_FALSE(google.set_handlers({.setup_complete = [&] { events.push_back("setup"); },
                                    .signed_in = [&](const GoogleUser&) { events.push_back("in"); },
                                    .signed_out = [&] { events.push_back("out"); },
                                    .error = [&](const ServiceError&) { events.push_back("error"); }}));
  // The call returns false, yet the setup event still arrives through the loop, ahead of the
  // answers to the sign-in calls below.
  EXPECT_FALSE(google.setup({.request_email = true, .ios_client_id = "x"}));
  google.sign_in();
  google.sign_in_silently();
  google.sign_out();
  apple.sign_in([&](const AppleCredential&) { events.push_back("apple in"); },
                [&](const ServiceError&) { events.push_back("apple error"); });
  loop.run_ready();
  // One event per call, in call order: setup, an error for each of the two Google sign-ins, the
  // sign-out, then the Apple error. Signing out is confirmed although nobody was signed in.
  EXPECT_EQ(events, (std::vector<std::string>{"setup", "error", "error", "out", "apple error"}));
  EXPECT_FALSE(google.has_current_user());
  EXPECT_FALSE(apple.is_supported());
}

TEST(DesktopLifecycle, ReportsOnlyRealChangesOfFront) {
  int awake = 0;
  // The constructor's callback is what `keep_awake` calls; the moves to front and back leave its
  // count at 1.
  DesktopLifecycle lifecycle([&] { ++awake; });
  std::string events;
  lifecycle.on_activate([&] { events += "A"; });
  lifecycle.on_deactivate([&] { events += "D"; });
  lifecycle.keep_awake();
  // The lifecycle starts in front, so this adds no event. Of the two moves to the back only the
  // first is a change, which gives one D, and the return to the front gives one A.
  lifecycle.window_to_front();  // already in front
  lifecycle.window_to_back();
  lifecycle.window_to_back();
  lifecycle.window_to_front();
  EXPECT_EQ(events, "DA");
  EXPECT_EQ(awake, 1);
}

}  // namespace
}  // namespace velmora::platform

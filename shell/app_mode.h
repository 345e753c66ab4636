#pragma once
// `velmora` with no arguments: the game in a window. The loader shell shows
// its animation, then the document object starts up on the desktop's
// services (no adverts, no tracking question, Google sign-in through the
// browser, notifications through the desktop), with sound when there is a device and
// the local statistics in the XDG data folder, and reaches the main menu.
// `--quit-after-first-frame` closes the app once the first frame of the menu
// is on screen (start-up timing).
//
// The same document object runs headless for `--headless --autoplay`, on the
// virtual clock, through app_on_desktop_services().
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/desktop_advertising.h"
#include "platform/services/desktop_lifecycle.h"
#include "platform/services/desktop_native_services.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/desktop_sign_in.h"
#include "platform/services/desktop_tracking.h"
#include "shell/desktop_network.h"
#include "shell/velmora.h"

namespace velmora::shell {

struct AppModeOptions {
  bool quit_after_first_frame = false;
};

// Nothing but the app's own flags: the app mode is the default one.
std::optional<AppModeOptions> parse_app_mode(int argc, char** argv, std::string& error);
int run_app_mode(int argc, char** argv);

// The desktop's native services on one loop.
struct DesktopServices {
  // `notifications`: use the desktop's notification service when a session
  // bus is there; off, the service reports itself unsupported.
  DesktopServices(platform::EventLoop& loop, bool notifications);
  platform::DesktopLifecycle lifecycle;
  platform::DesktopNativeServices core;
  platform::DesktopAppleSignIn apple;
  platform::DesktopAdvertising ads;
  platform::DesktopTracking tracking;
  platform::DesktopGoogleSignIn google;
  platform::DesktopNotifications notifications;
  StartUpServices start_up() { return {lifecycle, core, apple, ads, tracking, google}; }
};

// What the document object runs on besides the display: the services, the
// settings file and the store "zovori250" in the XDG data folder (or in
// memory with `keep_statistics` off). Problems (settings, store) go to `warn`.
// With `network`, the Google sign-in, the score server and photos are real
// (the app in a window); without, sign-in answers that it is unavailable.
// `settings`, when given, are used instead of the file's (the file's pointed
// at the local servers in use).
struct DesktopApp {
  DesktopApp(platform::EventLoop& loop, platform::Stage& stage, const platform::Library& library,
             platform::Sound& sound, escoba::random_source& azar, bool notifications,
             std::function<void(const std::string&)> warn, bool keep_statistics = true, bool network = false,
             const Settings* settings = nullptr);
  DesktopServices services;
  Settings settings;
  std::unique_ptr<DesktopNetwork> red;
  std::unique_ptr<velmora> app;
};

}  // namespace velmora::shell

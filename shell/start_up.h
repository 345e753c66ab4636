#pragma once
// The start-up sequence of the app, as a small state machine over the native
// services: device settings, the native-services core, the tracking question
// where the device asks it, the advertising service with its consent form,
// notifications and the local store (the second initialiser `velmora1`), the
// Google sign-in service, and at the end the main menu. The steps that belong
// to other parts of the app (the tracking explanation screen, opening the
// store, the seat boxes, the menu, the sign-in handlers) are hooks. Every
// service answer arrives later on the event loop and calls the handler of the
// same name; an answer that comes in the wrong state (twice, or late) is
// ignored, and the menu is built exactly once.

#include <functional>
#include <string>

#include "platform/services/advertising.h"
#include "platform/services/app_lifecycle.h"
#include "platform/services/native_services.h"
#include "platform/services/sign_in.h"
#include "platform/services/tracking_authorisation.h"
#include "shell/adverts.h"
#include "shell/lifecycle_responder.h"
#include "shell/app_notifications.h"
#include "shell/settings.h"

namespace velmora::shell {

// The services the sequence talks to.
struct StartUpServices {
  platform::AppLifecycle& lifecycle;
  platform::NativeServicesCore& core;
  platform::AppleSignIn& apple;
  platform::AdvertisingService& advertising;
  platform::TrackingAuthorisation& tracking;
  platform::GoogleSignIn& google;
};

// The components of the shell it drives.
struct StartUpParts {
  LifecycleResponder& lifecycle;
  Adverts& adverts;
  AppNotifications& notifications;
};

struct StartUpHooks {
  // Shows the tracking explanation `ios14pt` over everything; its button
  // `btcontinuar` must call continuarios14(). And removes it.
  std::function<void()> show_tracking_explanation;
  std::function<void()> remove_tracking_explanation;
  // Run by the second initialiser `velmora1` once the notifications are set
  // up: open the store "zovori250" into `memoria`.
  std::function<void()> open_store;
  // Then, still in `velmora1`: reset the per-seat game state, build the seat boxes.
  std::function<void()> prepare_seats;
  // The horizontal screen resolution.
  std::function<int()> screenX;
  // Apple credential revoked (`revokedHandler`).
  std::function<void()> revokedHandler;
  // Google events after set-up: `signInHandler`, `signOutHandler`, `errorHandlerGoogle`.
  std::function<void(const platform::GoogleUser&)> signInHandler;
  std::function<void()> signOutHandler;
  std::function<void(const platform::ServiceError&)> errorHandlerGoogle;
  // Appends a line to the text field `texto` of the main display.
  std::function<void(const std::string&)> append_text;
  // Builds and shows the main menu (`cargapantallauno`).
  std::function<void()> cargapantallauno;
  std::function<void(const std::string&)> trace;
};

enum class StartUpState {
  not_started,
  awaiting_tracking,     // the explanation screen or the system prompt is up
  starting_adverts,      // the advertising service is initialising
  updating_consent,
  loading_consent_form,
  menu,                  // the main menu has been built
};

class StartUp {
 public:
  StartUp(StartUpServices services, StartUpParts parts,
          const Settings& settings, StartUpHooks hooks);
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  // Run when the document object is constructed: keeps the device awake,
  // follows the app's activation, starts the native services and listens for
  // a revoked Apple credential; then, with adverts, asks the tracking question
  // where the device has one and starts the advertising service, or without
  // them goes straight to `velmora1` and the menu.
  void start();
  void continuarios14();
  void authorisationChangedHandler();
  void initialisedHandler();
  void updateSuccessHandler();
  void updateFailureHandler(const platform::ServiceError& error);
  void loadFormSuccessHandler();
  void loadFormFailureHandler(const platform::ServiceError& error);
  void initialisedHandler2();
  void velmora1();
  // Google set-up complete: a sign-in kept from an earlier run is restored silently.
  void setupCompleteHandler();

  StartUpState state() const { return state_; }
  // `isAndroid`: the advertising service runs on Android.
  bool isAndroid() const { return isAndroid_; }
  bool store_opened() const { return velmora1_done_; }

 private:
  void start_adverts();
  void connect_google();
  void report_error(const std::string& message);
  void trace(const std::string& line) const;

  StartUpServices s_;
  StartUpParts c_;
  const Settings& settings_;
  StartUpHooks hooks_;
  StartUpState state_ = StartUpState::not_started;
  bool isAndroid_ = false;
  bool with_adverts_ = false;
  bool continued_ = false;
  bool velmora1_done_ = false;
};

}  // namespace velmora::shell

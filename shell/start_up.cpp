/*
 * Takes the app from launch to its menu through a chain of callbacks: tracking permission,
 * advertising start, consent update and consent form. state_ names the step being waited for, and
 * a handler of the chain returns at once when it is not its turn, so a late or repeated callback
 * does nothing. Failed consent steps are traced and still lead to initialisedHandler2, which opens
 * the menu. velmora1 stands beside the chain and does not wait for consent.
 */
#include "shell/start_up.h"

namespace velmora::shell {

using platform::TrackingStatus;

StartUp::StartUp(StartUpServices services, StartUpParts parts,
                 const Settings& settings, StartUpHooks hooks)
    : s_(services), c_(parts), settings_(settings), hooks_(std::move(hooks)) {}

void StartUp::start() {
  // Each path below leaves not_started, so a second call does nothing.
  if (state_ != StartUpState::not_started) return;
  s_.lifecycle.keep_awake();
  s_.lifecycle.allow_background_execution();
  s_.lifecycle.on_activate([this] { c_.lifecycle.onActivate(); });
  s_.lifecycle.on_deactivate([this] { c_.lifecycle.onDeactivate(); });
  s_.core.initialise();
  if (s_.apple.is_supported()) {
    s_.apple.on_revoked([this] { if (hooks_.revokedHandler) hooks_.revokedHandler(); });
  }
  with_adverts_ = s_.advertising.is_supported() &&
                  s_.advertising.is_platform_supported(platform::AdNetwork::google_mobile_ads);
  // Without adverts the tracking and consent steps are skipped and the menu opens within this
  // call.
  if (!with_adverts_) {
    velmora1();
    return initialisedHandler2();
  }
  s_.advertising.setup(platform::AdNetwork::google_mobile_ads);
  isAndroid_ = s_.advertising.implementation_name() == "Android";
  if (s_.tracking.status() == TrackingStatus::not_determined) {
    state_ = StartUpState::awaiting_tracking;
    if (hooks_.show_tracking_explanation) hooks_.show_tracking_explanation();
    return;
  }
  start_adverts();
}

void StartUp::continuarios14() {
  // The state stays awaiting_tracking until the answer comes, so continued_ is what stops a second
  // tap from asking twice.
  if (state_ != StartUpState::awaiting_tracking || continued_) return;
  continued_ = true;
  if (hooks_.remove_tracking_explanation) hooks_.remove_tracking_explanation();
  // Registered before the request, so that an answer given during the call is not lost.
  s_.tracking.on_status_changed([this] { authorisationChangedHandler(); });
  s_.tracking.request_authorisation();
}

void StartUp::authorisationChangedHandler() {
  if (state_ != StartUpState::awaiting_tracking || !continued_) return;
  // An answer that leaves the status undetermined asks again; any other, a refusal included, goes
  // on to the adverts.
  if (s_.tracking.status() == TrackingStatus::not_determined) {
    s_.tracking.on_status_changed([this] { authorisationChangedHandler(); });
    s_.tracking.request_authorisation();
    return;
  }
  start_adverts();
}

void StartUp::start_adverts() {
  // Set before initialise: if the callback ran inside that call, initialisedHandler would drop it
  // under the old state and the menu would not come.
  state_ = StartUpState::starting_adverts;
  s_.advertising.initialise([this] { initialisedHandler(); });
  velmora1();
}

void StartUp::initialisedHandler() {
  if (state_ != StartUpState::starting_adverts) return;
  state_ = StartUpState::updating_consent;
  s_.advertising.consent().request_update(
      [this] { updateSuccessHandler(); },
      [this](const platform::ServiceError& error) { updateFailureHandler(error); });
}

void StartUp::updateSuccessHandler() {
  if (state_ != StartUpState::updating_consent) return;
  trace("estado consentimiento " + std::to_string(s_.advertising.consent().consent_status()));
  if (!s_.advertising.consent().is_form_available()) return initialisedHandler2();
  state_ = StartUpState::loading_consent_form;
  s_.advertising.consent().load_form(
      [this] { loadFormSuccessHandler(); },
      [this](const platform::ServiceError& error) { loadFormFailureHandler(error); });
}

void StartUp::updateFailureHandler(const platform::ServiceError& error) {
  if (state_ != StartUpState::updating_consent) return;
  trace("ERROR UPDATE: [" + std::to_string(error.code) + "] " + error.message);
  initialisedHandler2();
}

void StartUp::loadFormSuccessHandler() {
  if (state_ != StartUpState::loading_consent_form) return;
  auto& consent = s_.advertising.consent();
  // The status is read again after loading; a form that is available but not required is not
  // shown.
  if (consent.consent_status() == platform::kConsentRequired) consent.show_form();
  // The menu is built beneath the form while it is open.
  initialisedHandler2();
}

void StartUp::loadFormFailureHandler(const platform::ServiceError& error) {
  if (state_ != StartUpState::loading_consent_form) return;
  trace("ERROR FORM: [" + std::to_string(error.code) + "] " + error.message);
  initialisedHandler2();
}

void StartUp::initialisedHandler2() {
  // Several branches end here, but the menu is built once. A Google set-up error is only reported
  // by connect_google, so the menu still loads.
  if (state_ == StartUpState::menu) return;
  state_ = StartUpState::menu;
  if (with_adverts_) c_.adverts.create(hooks_.screenX ? hooks_.screenX() : 0);
  connect_google();
  if (hooks_.cargapantallauno) hooks_.cargapantallauno();
}

void StartUp::connect_google() {
  platform::GoogleSignInHandlers handlers;
  handlers.setup_complete = [this] { setupCompleteHandler(); };
  handlers.signed_in = [this](const platform::GoogleUser& user) {
    if (hooks_.signInHandler) hooks_.signInHandler(user);
  };
  handlers.signed_out = [this] { if (hooks_.signOutHandler) hooks_.signOutHandler(); };
  handlers.error = [this](const platform::ServiceError& error) {
    if (hooks_.errorHandlerGoogle) hooks_.errorHandlerGoogle(error);
  };
  // The handlers go in before setup, so that setup_complete has somewhere to arrive. If they are
  // refused, setup is not tried.
  if (auto error = s_.google.set_handlers(std::move(handlers))) return report_error(*error);
  platform::GoogleSignInOptions options;
  options.request_email = true;
  options.ios_client_id = settings_.google_client_id_ios;
  if (auto error = s_.google.setup(options)) report_error(*error);
}

void StartUp::report_error(const std::string& message) {
  trace("ERROR::" + message);
  if (hooks_.append_text) hooks_.append_text("        ERROR::" + message);
}

// Called with or without adverts; the flag keeps the notifications, store and seats from being set
// up twice.
void StartUp::velmora1() {
  if (velmora1_done_) return;
  velmora1_done_ = true;
  c_.notifications.set_up();
  if (hooks_.open_store) hooks_.open_store();
  if (hooks_.prepare_seats) hooks_.prepare_seats();
}

void StartUp::setupCompleteHandler() {
  // With no current user nothing is tried here, and the player stays signed out for now.
  if (s_.google.has_current_user()) s_.google.sign_in_silently();
}

void StartUp::trace(const std::string& line) const {
  if (hooks_.trace) hooks_.trace(line);
}

}  // namespace velmora::shell

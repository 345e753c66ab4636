#include "shell/start_up.h"

namespace velmora::shell {

using platform::TrackingStatus;

StartUp::StartUp(StartUpServices servicios, StartUpParts componentes,
                 const Settings& settings, StartUpHooks hooks)
    : s_(servicios), c_(componentes), settings_(settings), hooks_(std::move(hooks)) {}

void StartUp::arranca() {
  if (estado_ != StartUpState::not_started) return;
  s_.lifecycle.keep_awake();
  s_.lifecycle.allow_background_execution();
  s_.lifecycle.on_activate([this] { c_.ciclo.onActivate(); });
  s_.lifecycle.on_deactivate([this] { c_.ciclo.onDeactivate(); });
  s_.core.initialise();
  if (s_.apple.is_supported()) {
    s_.apple.on_revoked([this] { if (hooks_.revokedHandler) hooks_.revokedHandler(); });
  }
  con_anuncios_ = s_.anuncios.is_supported() &&
                  s_.anuncios.is_platform_supported(platform::AdNetwork::google_mobile_ads);
  if (!con_anuncios_) {
    velmora1();
    return initialisedHandler2();
  }
  s_.anuncios.setup(platform::AdNetwork::google_mobile_ads);
  isAndroid_ = s_.anuncios.implementation_name() == "Android";
  if (s_.tracking.status() == TrackingStatus::not_determined) {
    estado_ = StartUpState::awaiting_tracking;
    if (hooks_.muestraIos14pt) hooks_.muestraIos14pt();
    return;
  }
  inicia_anuncios();
}

void StartUp::continuarios14() {
  if (estado_ != StartUpState::awaiting_tracking || continuado_) return;
  continuado_ = true;
  if (hooks_.quitaIos14pt) hooks_.quitaIos14pt();
  s_.tracking.on_status_changed([this] { authorisationChangedHandler(); });
  s_.tracking.request_authorisation();
}

void StartUp::authorisationChangedHandler() {
  if (estado_ != StartUpState::awaiting_tracking || !continuado_) return;
  if (s_.tracking.status() == TrackingStatus::not_determined) {
    s_.tracking.on_status_changed([this] { authorisationChangedHandler(); });
    s_.tracking.request_authorisation();
    return;
  }
  inicia_anuncios();
}

void StartUp::inicia_anuncios() {
  estado_ = StartUpState::starting_adverts;
  s_.anuncios.initialise([this] { initialisedHandler(); });
  velmora1();
}

void StartUp::initialisedHandler() {
  if (estado_ != StartUpState::starting_adverts) return;
  estado_ = StartUpState::updating_consent;
  s_.anuncios.consent().request_update(
      [this] { updateSuccessHandler(); },
      [this](const platform::ServiceError& error) { updateFailureHandler(error); });
}

void StartUp::updateSuccessHandler() {
  if (estado_ != StartUpState::updating_consent) return;
  traza("estado consentimiento " + std::to_string(s_.anuncios.consent().consent_status()));
  if (!s_.anuncios.consent().is_form_available()) return initialisedHandler2();
  estado_ = StartUpState::loading_consent_form;
  s_.anuncios.consent().load_form(
      [this] { loadFormSuccessHandler(); },
      [this](const platform::ServiceError& error) { loadFormFailureHandler(error); });
}

void StartUp::updateFailureHandler(const platform::ServiceError& error) {
  if (estado_ != StartUpState::updating_consent) return;
  traza("ERROR UPDATE: [" + std::to_string(error.code) + "] " + error.message);
  initialisedHandler2();
}

void StartUp::loadFormSuccessHandler() {
  if (estado_ != StartUpState::loading_consent_form) return;
  auto& consent = s_.anuncios.consent();
  if (consent.consent_status() == platform::kConsentRequired) consent.show_form();
  // The menu is built beneath the form while it is open.
  initialisedHandler2();
}

void StartUp::loadFormFailureHandler(const platform::ServiceError& error) {
  if (estado_ != StartUpState::loading_consent_form) return;
  traza("ERROR FORM: [" + std::to_string(error.code) + "] " + error.message);
  initialisedHandler2();
}

void StartUp::initialisedHandler2() {
  if (estado_ == StartUpState::menu) return;
  estado_ = StartUpState::menu;
  if (con_anuncios_) c_.anuncios.crea(hooks_.screenX ? hooks_.screenX() : 0);
  conecta_google();
  if (hooks_.cargapantallauno) hooks_.cargapantallauno();
}

void StartUp::conecta_google() {
  platform::GoogleSignInHandlers handlers;
  handlers.setup_complete = [this] { setupCompleteHandler(); };
  handlers.signed_in = [this](const platform::GoogleUser& user) {
    if (hooks_.signInHandler) hooks_.signInHandler(user);
  };
  handlers.signed_out = [this] { if (hooks_.signOutHandler) hooks_.signOutHandler(); };
  handlers.error = [this](const platform::ServiceError& error) {
    if (hooks_.errorHandlerGoogle) hooks_.errorHandlerGoogle(error);
  };
  if (auto error = s_.google.set_handlers(std::move(handlers))) return cuenta_error(*error);
  platform::GoogleSignInOptions options;
  options.request_email = true;
  options.ios_client_id = settings_.google_client_id_ios;
  if (auto error = s_.google.setup(options)) cuenta_error(*error);
}

void StartUp::cuenta_error(const std::string& message) {
  traza("ERROR::" + message);
  if (hooks_.anadeTexto) hooks_.anadeTexto("        ERROR::" + message);
}

void StartUp::velmora1() {
  if (velmora1_hecho_) return;
  velmora1_hecho_ = true;
  c_.notificaciones.configura();
  if (hooks_.abreMemoria) hooks_.abreMemoria();
  if (hooks_.preparaMesas) hooks_.preparaMesas();
}

void StartUp::setupCompleteHandler() {
  if (s_.google.has_current_user()) s_.google.sign_in_silently();
}

void StartUp::traza(const std::string& line) const {
  if (hooks_.traza) hooks_.traza(line);
}

}  // namespace velmora::shell

/*
 * Turns the Apple sign-in service's callbacks into changes of the shared PlayerIdentity and of
 * `idApple` in the local store. A successful sign-in records the identifier first, then sends the
 * profile to the score server or asks for it back, and last tells the screen through the hooks.
 * Signing out, deletion and revocation meet in olvidaApple. The callbacks capture `this`, so the
 * session has to outlive the requests it starts.
 */
#include "accounts/apple_session.h"

namespace velmora::accounts {

void AppleSession::logApple() {
  apple_.sign_in([this](const platform::AppleCredential& c) { successappleHandler(c); },
                 [this](const platform::ServiceError& e) { errorappleHandler(e); });
}

void AppleSession::successappleHandler(const platform::AppleCredential& credential) {
  identidad_.conectadoIos = true;
  identidad_.myidApple = credential.user;
  // memoria_ is asked at each use and may give null; the sign-in then goes on without storing the
  // identifier.
  if (LocalStatistics* memoria = memoria_()) memoria->set_idApple(credential.user);
  // A credential without a full name must not overwrite the name and e-mail; they change only when
  // recuperadatosapplefn receives a record.
  if (!credential.full_name.empty()) {
    identidad_.myname = credential.given_name;
    identidad_.myemail = credential.email;  // "" when Apple gives none
    grabadatosapple();
  } else {
    recuperadatosapple();
  }
  const unsigned pantalla = vista_.pantalla();
  if (pantalla == 1) vista_.muestra_sesion();
  if ((pantalla == 2 || pantalla == 8) && vista_.seguimiento_resultado)
    vista_.seguimiento_resultado(AccountKind::apple);
}

void AppleSession::errorappleHandler(const platform::ServiceError& error) {
  vista_.traza("errorHandler(): [" + std::to_string(error.code) + "] :: " + error.message);
}

void AppleSession::grabadatosapple() {
  requests_.grabadatosapple(identidad_.myidApple, identidad_.myemail, identidad_.myname);
}

void AppleSession::recuperadatosapple() {
  requests_.recuperadatosapple(
      identidad_.myidApple, [this](const std::vector<AppleProfile>& r) { recuperadatosapplefn(r); },
      [this] { vista_.traza("error en base de datos apple"); });
}

// Every record is applied in turn, so the last one wins.
void AppleSession::recuperadatosapplefn(const std::vector<AppleProfile>& registros) {
  for (const AppleProfile& r : registros) {
    identidad_.myname = r.nombre;
    identidad_.myemail = r.email;
  }
}

// The flag, the identifier and its stored copy are cleared together, so none of them still points
// to the old account.
void AppleSession::olvidaApple() {
  identidad_.conectadoIos = false;
  identidad_.myidApple = "";
  if (LocalStatistics* memoria = memoria_()) memoria->set_idApple("");
}

void AppleSession::salirapplefn() {
  olvidaApple();
  if (vista_.pantalla() == 1) vista_.muestra_sesion();
}

// The identifier goes with the deletion request before it is cleared.
void AppleSession::salirborrarapplefn2() {
  requests_.borradatosapple(identidad_.myidApple);
  salirapplefn();
}

// Revocation may come at any time; the menu, when it exists, changes in place.
void AppleSession::revokedHandler() {
  olvidaApple();
  vista_.muestra_sesion();
}

// Either answer is only logged: conectadoIos does not change here, whatever the state says.
void AppleSession::consultaCredencial() {
  apple_.credential_state(
      identidad_.myidApple, [this](const std::string& state) { getCredentials_successHandler(state); },
      [this](const platform::ServiceError& e) { getCredentials_errorHandler(e); });
}

void AppleSession::getCredentials_successHandler(const std::string& state) {
  vista_.traza("estado credencial apple " + state);
}

void AppleSession::getCredentials_errorHandler(const platform::ServiceError& error) {
  vista_.traza("error credencial apple [" + std::to_string(error.code) + "] " + error.message);
}

}  // namespace velmora::accounts

#include "accounts/google_session.h"

namespace velmora::accounts {

void GoogleSession::signInHandler(const platform::GoogleUser& user) {
  identidad_.conectadoGoogle = true;
  identidad_.myname = user.given_name;
  identidad_.myemail = user.email;
  identidad_.myphoto = user.photo_url;
  identidad_.myidGoogle = user.id;
  const unsigned pantalla = vista_.pantalla();
  if (pantalla == 1) vista_.muestra_sesion();
  if ((pantalla == 2 || pantalla == 8) && vista_.seguimiento_resultado)
    vista_.seguimiento_resultado(AccountKind::google);
}

void GoogleSession::signOutHandler() { vista_.traza("signOutHandler"); }

void GoogleSession::errorHandlerGoogle(const platform::ServiceError& error) {
  vista_.traza("GoogleSignInError::" + std::to_string(error.code) + "::" + error.message);
}

void GoogleSession::sign_in() { google_.sign_in(); }

void GoogleSession::logoutfacebook() {
  google_.sign_out();
  identidad_.conectadoGoogle = false;
  if (vista_.pantalla() == 1) vista_.muestra_sesion();
}

// The deletion is sent before signing out; its answer is not awaited, so the
// player is signed out even without network.
void GoogleSession::salirborrargooglefn2() {
  requests_.borradatosgoogle(identidad_.myemail);
  logoutfacebook();
}

}  // namespace velmora::accounts

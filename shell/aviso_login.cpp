/*
 * Turns a failed sign-in into the notice's text; only a browser that would not open has one.
 */
#include "shell/aviso_login.h"

#include "platform/signin/sign_in_errors.h"

namespace velmora::shell {

std::string_view motivo_aviso_login(const platform::ServiceError& error) {
  if (error.code == platform::kSignInNoBrowser)
    return "No se ha podido abrir el navegador del sistema para iniciar sesión.";
  return "";
}

}  // namespace velmora::shell

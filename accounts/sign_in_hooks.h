#pragma once
// What the sign-in flows need of the app around them: the screen now shown,
// the menu's sign-in controls, the result screen's follow-up, the trace.

#include <functional>
#include <string>

#include "accounts/account_kind.h"

namespace velmora::accounts {

struct SignInHooks {
  std::function<unsigned()> pantalla;      // screen code: 1 menu, 2 and 8 tables
  std::function<void()> muestra_sesion;    // sets the menu's sign-in controls in place, when the menu exists
  // The player signed in while a table is shown: the result screen carries
  // on as a signed-in player if its sign-in prompt is up.
  std::function<void(AccountKind)> seguimiento_resultado;
  std::function<void(const std::string&)> traza;
};

}  // namespace velmora::accounts

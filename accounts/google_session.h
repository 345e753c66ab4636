#pragma once
// Google sign-in of the player: the service's events, sign-in from the menu
// or the result screen, sign-out, and sign-out with deletion of the player's
// data on the score server. A sign-in kept from an earlier run is restored
// silently once the service is set up, which may end after the menu is
// shown: its controls then change in place. Failures are only logged.

#include "accounts/account_requests.h"
#include "accounts/player_identity.h"
#include "accounts/sign_in_hooks.h"
#include "platform/services/sign_in.h"

namespace velmora::accounts {

class GoogleSession {
 public:
  GoogleSession(platform::GoogleSignIn& google, PlayerIdentity& identidad, AccountRequests& requests, SignInHooks vista)
      : google_(google), identidad_(identidad), requests_(requests), vista_(std::move(vista)) {}

  // Service events (set-up completion is the start-up's: it signs in
  // silently when a user is kept).
  void signInHandler(const platform::GoogleUser& user);
  void signOutHandler();
  void errorHandlerGoogle(const platform::ServiceError& error);

  void sign_in();
  void logoutfacebook();
  // After `aceptar_bt` of `quieresborrargg`.
  void salirborrargooglefn2();

 private:
  platform::GoogleSignIn& google_;
  PlayerIdentity& identidad_;
  AccountRequests& requests_;
  SignInHooks vista_;
};

}  // namespace velmora::accounts

#pragma once
// Apple sign-in of the player (where the service exists): the credential,
// the profile data kept on the score server for credentials that come
// without a name, sign-out, sign-out with deletion, revocation, and the
// credential state query of the menu. `idApple` of the local store follows
// the Apple identifier. An Apple sign-in lasts until the app ends.

#include <functional>

#include "accounts/account_requests.h"
#include "accounts/local_statistics.h"
#include "accounts/player_identity.h"
#include "accounts/sign_in_hooks.h"
#include "platform/services/sign_in.h"

namespace velmora::accounts {

class AppleSession {
 public:
  AppleSession(platform::AppleSignIn& apple, PlayerIdentity& identidad, AccountRequests& requests,
               std::function<LocalStatistics*()> memoria, SignInHooks vista)
      : apple_(apple),
        identidad_(identidad),
        requests_(requests),
        memoria_(std::move(memoria)),
        vista_(std::move(vista)) {}

  void logApple();
  void successappleHandler(const platform::AppleCredential& credential);
  void errorappleHandler(const platform::ServiceError& error);
  void revokedHandler();
  void salirapplefn();
  // After `aceptar_bt` of `quieresborrarap`.
  void salirborrarapplefn2();

  void grabadatosapple();
  void recuperadatosapple();
  void recuperadatosapplefn(const std::vector<AppleProfile>& registros);

  // Asked each time the menu is built while Google is not signed in.
  void consultaCredencial();
  void getCredentials_successHandler(const std::string& state);
  void getCredentials_errorHandler(const platform::ServiceError& error);

 private:
  void olvidaApple();
  platform::AppleSignIn& apple_;
  PlayerIdentity& identidad_;
  AccountRequests& requests_;
  std::function<LocalStatistics*()> memoria_;
  SignInHooks vista_;
};

}  // namespace velmora::accounts

#pragma once
// The sign-in side of the app: the Google and Apple flows over the identity
// fields, and the two deletion dialogs over the app (`quieresborrargg`,
// `quieresborrarap`), whose `aceptar_bt` signs out with deletion and whose
// `rechazar_bt` only closes them. The document object forwards the service
// events and the menu's buttons here.

#include <functional>
#include <memory>
#include <string_view>

#include "accounts/account_requests.h"
#include "accounts/apple_session.h"
#include "accounts/google_session.h"
#include "accounts/local_statistics.h"
#include "accounts/player_identity.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "platform/services/sign_in.h"

namespace velmora::shell {

struct SignInParts {
  platform::EventLoop& loop;
  const platform::Library& library;
  platform::GoogleSignIn& google;
  platform::AppleSignIn& apple;
  accounts::AccountRequests& requests;
  std::function<accounts::LocalStatistics*()> statistics;
};

class SignInSessions {
 public:
  SignInSessions(SignInParts parts, accounts::PlayerIdentity& identity, accounts::SignInHooks hooks);
  ~SignInSessions();

  accounts::GoogleSession& google() { return google_; }
  accounts::AppleSession& apple() { return apple_; }

  // Open the deletion dialogs over `root`.
  void salirborrargooglefn(platform::DisplayObject& root);
  void salirborrarapplefn(platform::DisplayObject& root);
  // The dialog now open, if any.
  platform::DisplayObject* dialog() const { return dialog_.get(); }
  void close_dialog();

 private:
  void open_dialog(platform::DisplayObject& root, std::string_view name, std::function<void()> accept);

  SignInParts p_;
  accounts::GoogleSession google_;
  accounts::AppleSession apple_;
  std::shared_ptr<platform::DisplayObject> dialog_;
};

}  // namespace velmora::shell

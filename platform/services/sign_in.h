#pragma once
// Google sign-in and Apple sign-in services. Answers and events arrive later
// on the app's event loop.

#include <functional>
#include <optional>
#include <string>

#include "platform/services/service_error.h"

namespace velmora::platform {

struct GoogleUser {
  std::string id;
  std::string given_name;
  std::string email;
  std::string photo_url;
};

struct GoogleSignInOptions {
  bool request_email = true;
  std::string ios_client_id;
};

struct GoogleSignInHandlers {
  std::function<void()> setup_complete;
  std::function<void(const GoogleUser&)> signed_in;
  std::function<void()> signed_out;
  std::function<void(const ServiceError&)> error;
};

class GoogleSignIn {
 public:
  virtual ~GoogleSignIn() = default;
  // Subscribing again replaces the handlers; the error text when it failed.
  virtual std::optional<std::string> set_handlers(GoogleSignInHandlers handlers) = 0;
  // Starts the set-up, answered by setup_complete; the error text when it
  // could not be started.
  virtual std::optional<std::string> setup(const GoogleSignInOptions& options) = 0;
  // A sign-in kept from an earlier run.
  virtual bool has_current_user() const = 0;
  virtual void sign_in_silently() = 0;
  virtual void sign_in() = 0;
  virtual void sign_out() = 0;
  // The signed-in user's current ID token, which our servers verify; none
  // while signed out or where the service gives none.
  virtual std::optional<std::string> id_token() const { return std::nullopt; }
};

struct AppleCredential {
  std::string user;
  std::string email;
  std::string full_name;
  std::string given_name;
};

class AppleSignIn {
 public:
  virtual ~AppleSignIn() = default;
  virtual bool is_supported() const = 0;
  virtual void on_revoked(std::function<void()> handler) = 0;
  // Scopes: full name and e-mail.
  virtual void sign_in(std::function<void(const AppleCredential&)> on_success,
                       ErrorHandler on_error) = 0;
  virtual void credential_state(const std::string& user,
                                std::function<void(const std::string& state)> on_success,
                                ErrorHandler on_error) = 0;
};

}  // namespace velmora::platform

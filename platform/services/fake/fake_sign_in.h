#pragma once
// Scripted Google and Apple sign-in: the test decides whether a user is kept
// from an earlier run, whether set-up fails, and fires the events.

#include <optional>

#include "platform/services/fake/call_log.h"
#include "platform/services/sign_in.h"

namespace velmora::platform::fake {

class FakeGoogleSignIn final : public GoogleSignIn {
 public:
  explicit FakeGoogleSignIn(CallLog& log) : log_(log) {}
  std::optional<std::string> set_handlers(GoogleSignInHandlers handlers) override {
    log_.add("google_subscribe");
    this->handlers = std::move(handlers);
    return subscribe_error;
  }
  std::optional<std::string> setup(const GoogleSignInOptions& given) override {
    log_.add("google_setup");
    options = given;
    return setup_error;
  }
  bool has_current_user() const override { return current_user; }
  void sign_in_silently() override { log_.add("google_sign_in_silently"); }
  void sign_in() override { log_.add("google_sign_in"); }
  void sign_out() override { log_.add("google_sign_out"); }

  void complete_setup() {
    if (handlers.setup_complete) handlers.setup_complete();
  }

  GoogleSignInHandlers handlers;
  std::optional<GoogleSignInOptions> options;
  std::optional<std::string> subscribe_error, setup_error;
  bool current_user = false;

 private:
  CallLog& log_;
};

class FakeAppleSignIn final : public AppleSignIn {
 public:
  explicit FakeAppleSignIn(CallLog& log) : log_(log) {}
  bool is_supported() const override { return supported; }
  void on_revoked(std::function<void()> handler) override {
    log_.add("apple_on_revoked");
    revoked = std::move(handler);
  }
  void sign_in(std::function<void(const AppleCredential&)>, ErrorHandler) override {
    log_.add("apple_sign_in");
  }
  void credential_state(const std::string& user, std::function<void(const std::string&)>,
                        ErrorHandler) override {
    log_.add("apple_credential_state " + user);
  }

  bool supported = false;
  std::function<void()> revoked;

 private:
  CallLog& log_;
};

}  // namespace velmora::platform::fake

/*
 * Both fakes log what the app asks and store the callbacks it hands over, without answering by
 * themselves. A test then plays the service: it calls a stored handler directly or through the
 * small helper methods, which do nothing when no handler was given. Errors from Google set-up are
 * the exception, returned at once from fields the test fills in beforehand.
 */
#pragma once
// Scripted Google and Apple sign-in: the test decides whether a user is kept
// from an earlier run, whether set-up fails, and fires the events and answers.

#include <optional>

#include "platform/services/fake/call_log.h"
#include "platform/services/sign_in.h"

namespace velmora::platform::fake {

class FakeGoogleSignIn final : public GoogleSignIn {
 public:
  explicit FakeGoogleSignIn(CallLog& log) : log_(log) {}
  std::optional<std::string> set_handlers(GoogleSignInHandlers handlers) override {
    log_.add("google_subscribe");
    // Stored even when subscribe_error is set, so a test can still fire events after a failed
    // subscription.
    this->handlers = std::move(handlers);
    return subscribe_error;
  }
  std::optional<std::string> setup(const GoogleSignInOptions& given) override {
    log_.add("google_setup");
    options = given;
    return setup_error;
  }
  bool has_current_user() const override { return current_user; }
  // Only logged: the test produces the outcome by calling signed_in, signed_out or error in
  // handlers, and current_user stays as the test set it.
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
  void sign_in(std::function<void(const AppleCredential&)> on_success, ErrorHandler on_error) override {
    log_.add("apple_sign_in");
    // A second sign-in overwrites both callbacks, so an answer reaches the latest caller only.
    sign_in_success = std::move(on_success);
    sign_in_error = std::move(on_error);
  }
  void credential_state(const std::string& user, std::function<void(const std::string&)> on_success,
                        ErrorHandler on_error) override {
    // The user is part of the entry, so a test can check whose state was queried.
    log_.add("apple_credential_state " + user);
    state_success = std::move(on_success);
    state_error = std::move(on_error);
  }

  // The answers of the last sign-in and credential state query.
  void succeed(const AppleCredential& credential) {
    // The callback is not cleared afterwards, so each further call delivers another answer.
    if (sign_in_success) sign_in_success(credential);
  }
  void fail(const ServiceError& error) {
    if (sign_in_error) sign_in_error(error);
  }
  void answer_state(const std::string& state) {
    if (state_success) state_success(state);
  }
  void fail_state(const ServiceError& error) {
    if (state_error) state_error(error);
  }
  void revoke() {
    if (revoked) revoked();
  }

  // Off until a test turns it on.
  bool supported = false;
  std::function<void()> revoked;
  std::function<void(const AppleCredential&)> sign_in_success;
  ErrorHandler sign_in_error;
  std::function<void(const std::string&)> state_success;
  ErrorHandler state_error;

 private:
  CallLog& log_;
};

}  // namespace velmora::platform::fake

/*
 * Answers sign-in calls through the event loop: setup and sign-out post their stored handlers, and
 * an attempt to sign in, Google or Apple, posts an error if there is a handler for it. Handlers
 * have to be set before setup(), because it posts whatever setup_complete is at that moment.
 */
#include "platform/services/desktop_sign_in.h"

namespace velmora::platform {
namespace {

void post_error(EventLoop& loop, const ErrorHandler& handler, const char* message) {
  // The lambda keeps the message as a bare pointer, so callers must pass a string that outlives
  // the post, as the literals here do.
  if (handler) loop.post([handler, message] { handler(ServiceError{kSignInUnavailable, message}); });
}

}  // namespace

std::optional<std::string> DesktopGoogleSignIn::set_handlers(GoogleSignInHandlers handlers) {
  handlers_ = std::move(handlers);
  return std::nullopt;
}

std::optional<std::string> DesktopGoogleSignIn::setup(const GoogleSignInOptions&) {
  if (handlers_.setup_complete) loop_.post(handlers_.setup_complete);
  return std::nullopt;
}

void DesktopGoogleSignIn::sign_out() {
  if (handlers_.signed_out) loop_.post(handlers_.signed_out);
}

void DesktopGoogleSignIn::report_unavailable() {
  post_error(loop_, handlers_.error, "Google sign-in is not available on this desktop yet");
}

void DesktopAppleSignIn::sign_in(std::function<void(const AppleCredential&)>,
                                 ErrorHandler on_error) {
  post_error(loop_, on_error, "Apple sign-in is not supported on this desktop");
}

void DesktopAppleSignIn::credential_state(const std::string&,
                                          std::function<void(const std::string&)>,
                                          ErrorHandler on_error) {
  post_error(loop_, on_error, "Apple sign-in is not supported on this desktop");
}

}  // namespace velmora::platform

#pragma once
// Desktop sign-in: not available yet. Google sets up (so start-up goes on) with
// no kept user; any sign-in attempt is answered by an error. Apple sign-in is
// not supported off Apple's devices.

#include "platform/loop/event_loop.h"
#include "platform/services/sign_in.h"

namespace velmora::platform {

inline constexpr int kSignInUnavailable = -1;

class DesktopGoogleSignIn final : public GoogleSignIn {
 public:
  explicit DesktopGoogleSignIn(EventLoop& loop) : loop_(loop) {}
  std::optional<std::string> set_handlers(GoogleSignInHandlers handlers) override;
  std::optional<std::string> setup(const GoogleSignInOptions& options) override;
  bool has_current_user() const override { return false; }
  void sign_in_silently() override { report_unavailable(); }
  void sign_in() override { report_unavailable(); }
  void sign_out() override;

 private:
  void report_unavailable();
  EventLoop& loop_;
  GoogleSignInHandlers handlers_;
};

class DesktopAppleSignIn final : public AppleSignIn {
 public:
  explicit DesktopAppleSignIn(EventLoop& loop) : loop_(loop) {}
  bool is_supported() const override { return false; }
  void on_revoked(std::function<void()>) override {}
  void sign_in(std::function<void(const AppleCredential&)>, ErrorHandler on_error) override;
  void credential_state(const std::string&, std::function<void(const std::string&)>,
                        ErrorHandler on_error) override;

 private:
  EventLoop& loop_;
};

}  // namespace velmora::platform

#pragma once
// The desktop Google sign-in: OpenID Connect's authorization-code flow with
// PKCE in the system browser and a loopback redirect (RFC 8252), against the
// issuer of the settings (our development provider by default, Google's with
// a real client id). The refresh token is kept in the keyring so the next
// start signs in silently; the ID token lives in memory only and is renewed
// before it expires. No token is ever logged.
//
// While the browser step is open the app goes on; a second sign_in() opens
// the same page again rather than a second flow. A flow that fails or is
// cancelled ends with the error event and changes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>

#include "platform/http/http_client.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"
#include "platform/services/sign_in.h"
#include "platform/signin/id_token_claims.h"
#include "platform/signin/oidc_client.h"
#include "platform/signin/refresh_token_store.h"
#include "platform/signin/signature_check.h"

namespace velmora::platform {

struct OidcSignInParts {
  EventLoop& loop;
  HttpClient& http;
  RefreshTokenStore& keyring;
  OidcSettings settings;
  std::function<bool(const std::string& url)> open_url;   // the browser step
  std::function<std::int64_t()> now_seconds;              // wall clock, seconds since the epoch
  std::function<void(const std::string&)> log;
  TimeMs browser_timeout_ms = 10 * 60 * 1000;
  // The signature against the issuer's keys, after the claims; unset: the
  // claims only (the token came straight from the provider over TLS).
  SignatureCheck check_signature;
};

class OidcGoogleSignIn final : public GoogleSignIn {
 public:
  explicit OidcGoogleSignIn(OidcSignInParts parts);
  ~OidcGoogleSignIn() override;

  std::optional<std::string> set_handlers(GoogleSignInHandlers handlers) override;
  std::optional<std::string> setup(const GoogleSignInOptions& options) override;
  bool has_current_user() const override;
  void sign_in_silently() override;
  void sign_in() override;
  void sign_out() override;
  std::optional<std::string> id_token() const override;

  bool browser_step_open() const { return flow_ != nullptr; }

 private:
  struct Flow;
  void with_endpoints(std::function<void()> next, ErrorHandler on_error);
  void begin_flow();
  void on_redirect(const std::map<std::string, std::string>& fields);
  void accept(const TokenSet& tokens, std::optional<std::string> nonce, bool announce);
  void take(const TokenSet& tokens, const IdTokenClaims& claims, bool announce);
  void keep_refresh_token(const std::string& token);
  void schedule_refresh(std::int64_t expires_at);
  void refresh_now();
  void fail(const ServiceError& error);
  void report(const ServiceError& error);
  void end_flow();
  ErrorHandler failure();
  ErrorHandler refresh_failure();

  OidcSignInParts p_;
  OidcClient client_;
  GoogleSignInHandlers handlers_;
  std::optional<OidcEndpoints> endpoints_;
  std::optional<std::string> refresh_token_;
  std::optional<std::string> id_token_;
  std::optional<IdTokenClaims> claims_;
  std::unique_ptr<Flow> flow_;
  Timer refresh_timer_;
  bool silent_running_ = false;
  bool told_no_keyring_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::platform

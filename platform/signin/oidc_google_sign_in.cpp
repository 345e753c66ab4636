/*
 * Runs a sign-in as a chain of callbacks on the event loop, starting either from the browser flow
 * or from a kept refresh token. Both paths fetch the provider's endpoints, ask for tokens and meet
 * in accept(), which checks them before take() stores anything. take() then arms one timer that
 * leads back into refresh_now(), so the session renews itself. Handlers should be set before
 * setup(), and setup() must have answered before a silent sign-in can find a kept token. A
 * non-null flow_ means a browser attempt is open, and silent_running_ marks a refresh whose
 * success is to be announced.
 */
#include "platform/signin/oidc_google_sign_in.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "platform/loop/one_shot.h"
#include "platform/signin/loopback_redirect.h"
#include "platform/signin/pkce.h"
#include "platform/signin/sign_in_errors.h"

namespace velmora::platform {
namespace {

// Renew this long before the ID token expires, and never sooner than this.
constexpr std::int64_t kRenewAheadSeconds = 120;
constexpr TimeMs kShortestRenewMs = 10 * 1000;
// A renewal that fails 120 s before expiry is retried with about 60 s left, while the old ID token
// is still usable.
constexpr TimeMs kRetryRenewMs = 60 * 1000;

// Wraps a callback so it does nothing once its owner is gone.
template <typename... Args>
std::function<void(Args...)> guarded(const std::shared_ptr<bool>& alive,
                                     std::type_identity_t<std::function<void(Args...)>> fn) {
  // The callback holds only a weak reference, so a late answer does not keep the flag alive. The
  // flag's value is tested too, because the destructor clears it before the members go. This is no
  // lock: callbacks and destruction must share a thread.
  return [weak = std::weak_ptr<bool>(alive), fn = std::move(fn)](Args... args) {
    if (auto still = weak.lock(); still && *still) fn(args...);
  };
}

// Whatever reached the loopback address may be anyone's text: only a short
// error code of plain characters goes to the log.
std::string printable_code(const std::string& text) {
  std::string code;
  // At most 64 characters are kept, and "bad code" becomes "bad?code". The cast is needed because
  // isalnum is undefined for negative char values.
  for (char c : text.substr(0, 64))
    code.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ? c : '?');
  return code;
}

}  // namespace

// Everything that belongs to one browser attempt, so dropping the object ends its listener,
// timeout and secrets together.
struct OidcGoogleSignIn::Flow {
  FlowSecrets secrets;
  LoopbackRedirect redirect;
  Timer timeout;
  std::string url;  // the browser's address, once the endpoints are known
  Flow(EventLoop& loop, FlowSecrets s, std::function<void(const RedirectFields&)> on_redirect, TimeMs limit)
      : secrets(std::move(s)), redirect(loop, std::move(on_redirect)), timeout(loop, limit) {}
};

// p_ is declared before client_ and the timer, which are built from it. The interval given here is
// a placeholder, replaced before each start.
OidcGoogleSignIn::OidcGoogleSignIn(OidcSignInParts parts)
    : p_(std::move(parts)), client_(p_.http, p_.settings), refresh_timer_(p_.loop, kShortestRenewMs) {}

OidcGoogleSignIn::~OidcGoogleSignIn() { *alive_ = false; }

std::optional<std::string> OidcGoogleSignIn::set_handlers(GoogleSignInHandlers handlers) {
  handlers_ = std::move(handlers);
  return std::nullopt;
}

// Set-up reads the keyring, so has_current_user() is known when it completes.
std::optional<std::string> OidcGoogleSignIn::setup(const GoogleSignInOptions&) {
  // setup_complete also runs when there is no keyring. told_no_keyring_ is shared with
  // keep_refresh_token(), so the notice is logged once per object.
  p_.keyring.load(guarded<const KeptToken&>(alive_, [this](const KeptToken& kept) {
    if (!kept.keyring && !told_no_keyring_) {
      told_no_keyring_ = true;
      p_.log("sign-in: no keyring on this desktop; a sign-in will not be restored at the next start");
    }
    refresh_token_ = kept.token;
    if (handlers_.setup_complete) handlers_.setup_complete();
  }));
  return std::nullopt;
}

// True as soon as a refresh token was loaded, so id_token() may still return nothing until a
// silent sign-in succeeds.
bool OidcGoogleSignIn::has_current_user() const { return refresh_token_.has_value() || id_token_.has_value(); }

std::optional<std::string> OidcGoogleSignIn::id_token() const {
  // A token whose expiry equals the current second already counts as expired.
  if (!id_token_ || !claims_ || claims_->expires_at <= p_.now_seconds()) return std::nullopt;
  return id_token_;
}

void OidcGoogleSignIn::with_endpoints(std::function<void()> next, ErrorHandler on_error) {
  // Once found, the endpoints are reused and `next` runs before this call returns; otherwise it
  // runs later from the loop. A failed discovery stores nothing, so the next call asks again.
  if (endpoints_) return next();
  client_.discover(guarded<const OidcEndpoints&>(alive_,
                                                 [this, next](const OidcEndpoints& found) {
                                                   endpoints_ = found;
                                                   next();
                                                 }),
                   std::move(on_error));
}

void OidcGoogleSignIn::sign_in_silently() {
  if (!refresh_token_) return report({kSignInNoUser, "no sign-in kept from an earlier run"});
  if (silent_running_) return;
  silent_running_ = true;
  refresh_now();
}

void OidcGoogleSignIn::refresh_now() {
  if (!refresh_token_) return;
  with_endpoints(
      [this] {
        client_.refresh(*endpoints_, *refresh_token_,
                        guarded<const TokenSet&>(alive_,
                                                 [this](const TokenSet& tokens) {
                                                   // Read before the flag is cleared: a silent sign-in
                                                   // is announced through signed_in, a timed renewal is
                                                   // not.
                                                   const bool announce = silent_running_;
                                                   silent_running_ = false;
                                                   accept(tokens, std::nullopt, announce);
                                                 }),
                        refresh_failure());
      },
      refresh_failure());
}

// A failed renewal while signed in is tried again a little later.
ErrorHandler OidcGoogleSignIn::refresh_failure() {
  return guarded<const ServiceError&>(alive_, [this](const ServiceError& e) {
    // Must be worked out before silent_running_ is cleared. A failed silent sign-in is only
    // reported; a failed renewal is retried, unless the refresh token was dropped just below.
    const bool renewing = !silent_running_ && id_token_;
    silent_running_ = false;
    if (e.code == kSignInExpired) {
      refresh_token_.reset();  // the provider no longer honours it
      p_.keyring.erase();
    }
    report(e);
    if (renewing && refresh_token_) {
      refresh_timer_.set_interval(kRetryRenewMs);
      start_once(refresh_timer_, [this] { refresh_now(); });
    }
  });
}

void OidcGoogleSignIn::sign_in() {
  if (flow_) {
    p_.log("sign-in: already waiting for the browser; showing its page again");
    // An empty url means discovery is still under way, and begin_flow() opens the page when it
    // completes.
    if (!flow_->url.empty() && !p_.open_url(flow_->url)) fail({kSignInNoBrowser, "the browser could not be started"});
    return;
  }
  begin_flow();
}

void OidcGoogleSignIn::begin_flow() {
  auto secrets = make_flow_secrets();
  if (!secrets) return report({kSignInProviderError, "no random numbers for the sign-in"});
  flow_ = std::make_unique<Flow>(p_.loop, std::move(*secrets),
                                 guarded<const RedirectFields&>(alive_, [this](const RedirectFields& f) { on_redirect(f); }),
                                 p_.browser_timeout_ms);
  // The listener starts first because the redirect address contains the port it was given.
  if (auto error = flow_->redirect.start()) return fail({kSignInNoBrowser, *error});
  // The limit runs from here, so it covers discovery and the code exchange as well as the browser
  // step.
  start_once(flow_->timeout, [this] { fail({kSignInCancelled, "the browser step was not finished in time"}); });
  with_endpoints(
      [this] {
        // The flow may have timed out or been signed out during discovery.
        if (!flow_) return;
        flow_->url = client_.authorization_url(*endpoints_, flow_->redirect.redirect_uri(),
                                               flow_->secrets.code_challenge, flow_->secrets.state,
                                               flow_->secrets.nonce);
        // Only the endpoint is logged, since the full url carries the state and nonce.
        p_.log("sign-in: opening the browser at " + endpoints_->authorization);
        if (!p_.open_url(flow_->url)) fail({kSignInNoBrowser, "the browser could not be started"});
      },
      failure());
}

void OidcGoogleSignIn::on_redirect(const RedirectFields& fields) {
  if (!flow_) return;
  auto field = [&fields](const char* name) {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
  };
  // Compared before any other field is acted on. A missing field reads as empty.
  if (field("state") != flow_->secrets.state)
    return fail({kSignInWrongState, "the browser came back from another sign-in (state does not match)"});
  if (const std::string error = field("error"); !error.empty())
    return fail({error == "access_denied" ? kSignInCancelled : kSignInProviderError,
                 "provider answered " + printable_code(error)});
  if (field("code").empty()) return fail({kSignInProviderError, "the browser came back without a code"});
  const std::string verifier = flow_->secrets.code_verifier, nonce = flow_->secrets.nonce;
  // Read before stop(), because the exchange must repeat the address the browser was sent with.
  // flow_ itself stays until the tokens arrive, so a sign-out or timeout can still cancel.
  const std::string redirect_uri = flow_->redirect.redirect_uri();
  flow_->redirect.stop();
  client_.exchange_code(*endpoints_, field("code"), verifier, redirect_uri,
                        guarded<const TokenSet&>(alive_,
                                                 [this, nonce](const TokenSet& tokens) {
                                                   if (!flow_) return;  // signed out meanwhile
                                                   // Ended before the tokens are checked, so a handler
                                                   // may start a new sign-in; the nonce lives on in the
                                                   // capture.
                                                   end_flow();
                                                   accept(tokens, nonce, true);
                                                 }),
                        failure());
}

// Nothing is stored until every check has passed, so a refused token leaves the current session as
// it was. An announced sign-in may switch to another account; a renewal may not.
void OidcGoogleSignIn::accept(const TokenSet& tokens, std::optional<std::string> nonce, bool announce) {
  const ClaimsResult checked =
      check_id_token(tokens.id_token, {p_.settings.issuer, p_.settings.client_id, std::move(nonce), p_.now_seconds()});
  if (const auto* reason = std::get_if<std::string>(&checked))
    return report({kSignInBadToken, "ID token refused: " + *reason});
  const IdTokenClaims& claims = std::get<IdTokenClaims>(checked);
  if (claims.email.empty() && announce) p_.log("sign-in: the provider gave no e-mail address");
  // A renewal must be for the same account.
  if (!announce && claims_ && claims.subject != claims_->subject)
    return report({kSignInBadToken, "renewed ID token names another user"});
  if (!p_.check_signature) return take(tokens, claims, announce);
  // The answer may come after this function returns, so tokens and claims are captured by copy.
  p_.check_signature(tokens.id_token, guarded<const std::optional<std::string>&>(
                                          alive_, [this, tokens, claims, announce](const std::optional<std::string>& refusal) {
                                            if (refusal) return report({kSignInBadToken, "ID token refused: " + *refusal});
                                            take(tokens, claims, announce);
                                          }));
}

void OidcGoogleSignIn::take(const TokenSet& tokens, const IdTokenClaims& claims, bool announce) {
  id_token_ = tokens.id_token;
  claims_ = claims;
  // Must precede schedule_refresh(), which arms nothing without a refresh token. An empty one
  // keeps the token already held.
  if (!tokens.refresh_token.empty()) keep_refresh_token(tokens.refresh_token);
  schedule_refresh(claims.expires_at);
  if (announce && handlers_.signed_in)
    handlers_.signed_in(GoogleUser{claims.subject, claims.name, claims.email, claims.picture});
}

void OidcGoogleSignIn::keep_refresh_token(const std::string& token) {
  // Held in memory first, so renewal works during this run even if the keyring cannot keep it.
  refresh_token_ = token;
  p_.keyring.save(token, guarded<bool>(alive_, [this](bool kept) {
    if (kept || told_no_keyring_) return;
    told_no_keyring_ = true;
    p_.log("sign-in: no keyring on this desktop; a sign-in will not be restored at the next start");
  }));
}

void OidcGoogleSignIn::schedule_refresh(std::int64_t expires_at) {
  // Cleared first, so an earlier renewal or retry is not left beside the new one.
  refresh_timer_.reset();
  refresh_timer_.detach_all();
  if (!refresh_token_) return;
  const std::int64_t wait_s = expires_at - kRenewAheadSeconds - p_.now_seconds();
  // With 3600 s left the wait is 3480 s; with 125 s left it would be 5 s and is raised to 10 s,
  // which stops short-lived tokens from causing a tight loop.
  refresh_timer_.set_interval(std::max<TimeMs>(kShortestRenewMs, static_cast<TimeMs>(wait_s) * 1000));
  start_once(refresh_timer_, [this] { refresh_now(); });
}

void OidcGoogleSignIn::sign_out() {
  end_flow();
  refresh_timer_.reset();
  refresh_timer_.detach_all();
  silent_running_ = false;
  id_token_.reset();
  claims_.reset();
  refresh_token_.reset();
  // Otherwise setup() would load the token again at the next start.
  p_.keyring.erase();
  // Posted, so the handler runs after sign_out() has returned and the state is already cleared.
  if (handlers_.signed_out) p_.loop.post(guarded<>(alive_, std::function<void()>(handlers_.signed_out)));
}

ErrorHandler OidcGoogleSignIn::failure() {
  return guarded<const ServiceError&>(alive_, [this](const ServiceError& e) { fail(e); });
}

// A failure of the browser flow ends it and leaves the signed-in state as it was.
void OidcGoogleSignIn::fail(const ServiceError& error) {
  // Ended before reporting, so an error handler that calls sign_in() gets a fresh flow.
  end_flow();
  report(error);
}

void OidcGoogleSignIn::report(const ServiceError& error) {
  // The message goes to the log as it stands, so callers must keep tokens out of it.
  p_.log("sign-in failed: " + error.message);
  if (handlers_.error) handlers_.error(error);
}

void OidcGoogleSignIn::end_flow() {
  // Does nothing without a flow, so sign_out() and fail() can call it at any stage.
  if (!flow_) return;
  flow_->redirect.stop();
  flow_.reset();
}

}  // namespace velmora::platform

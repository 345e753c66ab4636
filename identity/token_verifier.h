#pragma once
// Verification of an OpenID Connect ID token against the trusted issuers:
// signature by the issuer's published keys, issuer, audience and validity
// times. Both servers ask it who is speaking; neither trusts a name or key
// that a request merely states.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace velmora::identity {

enum class AccountKind { google, apple };

struct VerifiedIdentity {
  AccountKind kind = AccountKind::google;
  std::string issuer;
  std::string subject;  // `sub`: the user id of the account
  std::string email;    // may be empty (an Apple account without e-mail)
  std::string name;     // `given_name`, else `name`; may be empty
  std::string picture;  // photo address; may be empty
  std::int64_t expires_at = 0;  // `exp`, seconds since the epoch
};

// Why a token was refused, in words fit for a server log (never the token).
struct VerifyFailure {
  std::string reason;
};

using VerifyResult = std::variant<VerifiedIdentity, VerifyFailure>;

class TokenVerifier {
 public:
  virtual ~TokenVerifier() = default;
  // Thread-safe. May block on fetching an issuer's keys when they are not
  // cached yet or are due for refresh (bounded by a short time-out), so an
  // event-loop caller runs it off the loop.
  virtual VerifyResult verify(std::string_view id_token, std::int64_t now_seconds) = 0;
};

}  // namespace velmora::identity

#pragma once
// The claims of an ID token that the app itself checks: issuer, audience,
// expiry and, for a token from a sign-in, the flow's nonce (OpenID Connect
// Core 3.1.3.7). The signature is checked apart (signature_check.h), by
// the same verifier our servers run on every request.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmora::platform {

struct IdTokenClaims {
  std::string subject;  // `sub`
  std::string name;     // `given_name`, else `name`
  std::string email;
  std::string picture;
  std::int64_t expires_at = 0;  // `exp`, seconds since the epoch
};

struct ClaimsExpectation {
  std::string issuer;
  std::string client_id;
  std::optional<std::string> nonce;  // none for a refreshed token
  std::int64_t now = 0;              // seconds since the epoch
  std::int64_t skew = 60;            // clock difference tolerated, seconds
};

// The reason, in words fit for a log (never the token), when refused.
using ClaimsResult = std::variant<IdTokenClaims, std::string>;

ClaimsResult check_id_token(std::string_view id_token, const ClaimsExpectation& expected);

}  // namespace velmora::platform

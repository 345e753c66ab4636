#pragma once
// Codes handed to the app's redirect, each good for one exchange within a
// short time. Kept in memory only: a restart simply means signing in again.
// Thread-safe.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/idp/core/authorization_request.h"
#include "server/idp/core/profile.h"

namespace velmora::idp {

struct CodeGrant {
  AuthorizationRequest request;
  Profile profile;
  std::string issuer;
  std::int64_t expires_at = 0;
};

class AuthorizationCodes {
 public:
  explicit AuthorizationCodes(std::int64_t lifetime_seconds) : lifetime_(lifetime_seconds) {}

  std::string issue(CodeGrant grant, std::int64_t now);
  // The grant, removed whatever the caller does next: a code is spent by
  // its first exchange, right or wrong. Empty when unknown or expired.
  std::optional<CodeGrant> redeem(const std::string& code, std::int64_t now);

 private:
  void drop_expired(std::int64_t now);

  std::int64_t lifetime_;
  std::mutex mutex_;
  std::map<std::string, CodeGrant> grants_;
};

// RFC 7636 S256: BASE64URL(SHA256(verifier)) == challenge.
bool pkce_matches(const std::string& verifier, const std::string& challenge);

}  // namespace velmora::idp

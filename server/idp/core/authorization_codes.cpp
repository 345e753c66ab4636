/*
 * Keeps grants in a map under random codes: issue stores one with its expiry, redeem moves it out.
 * Both purge expired entries under the same mutex before using the map, so a lookup cannot find a
 * stale grant. pkce_matches stands apart and keeps no state.
 */
#include "server/idp/core/authorization_codes.h"

#include <openssl/crypto.h>

#include "server/idp/core/random_text.h"

namespace velmora::idp {

std::string AuthorizationCodes::issue(CodeGrant grant, std::int64_t now) {
  std::string code = random_token();
  grant.expires_at = now + lifetime_;
  std::lock_guard lock(mutex_);
  drop_expired(now);
  grants_.emplace(code, std::move(grant));
  return code;
}

std::optional<CodeGrant> AuthorizationCodes::redeem(const std::string& code, std::int64_t now) {
  std::lock_guard lock(mutex_);
  drop_expired(now);
  auto found = grants_.find(code);
  if (found == grants_.end()) return std::nullopt;
  CodeGrant grant = std::move(found->second);
  grants_.erase(found);
  return grant;
}

void AuthorizationCodes::drop_expired(std::int64_t now) {
  // The caller must hold mutex_. With now 1000 and a lifetime of 120, a grant is still found at
  // 1119 and gone at 1120.
  std::erase_if(grants_, [now](const auto& entry) { return entry.second.expires_at <= now; });
}

bool pkce_matches(const std::string& verifier, const std::string& challenge) {
  // RFC 7636: 43 to 128 characters.
  if (verifier.size() < 43 || verifier.size() > 128) return false;
  const std::string expected = sha256_base64url(verifier);
  // Sizes come first because CRYPTO_memcmp reads the same number of bytes from both.
  return expected.size() == challenge.size() &&
         CRYPTO_memcmp(expected.data(), challenge.data(), expected.size()) == 0;
}

}  // namespace velmora::idp

/*
 * Takes the token out of an Authorization header and checks it against the configured secret, of
 * which just the SHA-256 digest is kept.
 */
#include "server/scores/core/service_credential.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace velmora::scores {
namespace {

std::string sha256(std::string_view text) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
         reinterpret_cast<unsigned char*>(digest.data()));
  return digest;
}

}  // namespace

// The scheme matches in any letter case: "bearer abc" gives "abc". The result is a view into the
// header, which must outlive it.
std::string_view bearer_token(std::string_view authorization) {
  constexpr std::string_view scheme = "Bearer ";
  if (authorization.size() <= scheme.size()) return {};
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char a = authorization[i];
    const char b = scheme[i];
    if (a != b && !(a >= 'A' && a <= 'Z' && a - 'A' + 'a' == b) &&
        !(b >= 'A' && b <= 'Z' && b - 'A' + 'a' == a)) {
      return {};
    }
  }
  std::string_view token = authorization.substr(scheme.size());
  while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  return token;
}

ServiceCredential::ServiceCredential(std::string_view secret)
    : configured_(!secret.empty()), digest_(sha256(secret)) {}

bool ServiceCredential::accepts(std::string_view authorization) const {
  const std::string_view presented = bearer_token(authorization);
  // With no secret configured, every header is refused before digests are compared.
  if (!configured_ || presented.empty()) return false;
  const std::string digest = sha256(presented);
  // Both digests have the same fixed length, so the comparison stays in bounds whatever length was
  // presented.
  return CRYPTO_memcmp(digest.data(), digest_.data(), digest.size()) == 0;
}

}  // namespace velmora::scores

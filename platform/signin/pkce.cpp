/*
 * Makes the random values of one sign-in flow and derives the challenge from the verifier, so the
 * browser's address can carry the challenge while the verifier is held back for the code exchange.
 */
#include "platform/signin/pkce.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/signin/base64url.h"

namespace velmora::platform {
namespace {

// 32 random bytes: 43 characters, the shortest verifier RFC 7636 allows.
std::optional<std::string> random_token() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
  return base64url_encode(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

}  // namespace

std::string s256_challenge(const std::string& code_verifier) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  // Hashes the encoded text, not the 32 raw bytes behind it, because the provider hashes the
  // verifier as it receives it.
  SHA256(reinterpret_cast<const unsigned char*>(code_verifier.data()), code_verifier.size(), digest);
  return base64url_encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

std::optional<FlowSecrets> make_flow_secrets() {
  auto verifier = random_token(), state = random_token(), nonce = random_token();
  // All or nothing: no flow starts with an empty secret.
  if (!verifier || !state || !nonce) return std::nullopt;
  return FlowSecrets{*verifier, s256_challenge(*verifier), *state, *nonce};
}

}  // namespace velmora::platform

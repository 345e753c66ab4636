#pragma once
// A compact JWS as it arrives: its algorithm, key id and payload, read
// before the signature is checked so that the issuer can be looked up.
// Nothing read here is trusted until signature_matches says so.

#include <string>
#include <string_view>
#include <variant>

#include "identity/public_key_set.h"

namespace velmora::identity {

inline constexpr std::size_t max_token_bytes = 16 * 1024;

struct SignedToken {
  std::string alg;
  std::string kid;
  std::string payload;
  std::string signing_input;  // "header.payload" as it arrived
  std::string signature;      // decoded
};

// The token, or why it is not a compact JWS.
std::variant<SignedToken, std::string> decode_signed_token(std::string_view compact);

// "RSA" for RS256, "EC" for ES256, empty for any other algorithm: only
// these two are accepted ("none" and HMAC never).
std::string key_type_for(const std::string& alg);

bool signature_matches(const SignedToken& token, const PublicKey& key);

}  // namespace velmora::identity

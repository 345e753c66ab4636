#pragma once
// Signs a set of claims as a compact JWS (a JWT): RS256 with an RSA key,
// ES256 with a P-256 key. The development provider issues its ID tokens
// with it, and tests make tokens with it.

#include <openssl/types.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace velmora::identity {

// Empty when the key cannot sign.
std::optional<std::string> sign_token(const nlohmann::json& claims, EVP_PKEY* private_key, const std::string& kid);

// Signs with exactly the header members given, whatever "alg" they name (the
// key's kind still picks how it signs), for tests of refusals.
std::optional<std::string> sign_token_with_header(const nlohmann::json& claims, EVP_PKEY* private_key,
                                                  const nlohmann::json& header_members);

}  // namespace velmora::identity

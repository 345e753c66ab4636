#pragma once
// Signs a set of claims as a compact JWS (a JWT): RS256 with an RSA key,
// ES256 with a P-256 key. The development provider issues its ID tokens
// with it, and tests make tokens with it.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

struct _cjose_jwk_int;

namespace velmora::identity {

// Empty when the key cannot sign.
std::optional<std::string> sign_token(const nlohmann::json& claims, const _cjose_jwk_int* private_key,
                                      const std::string& kid);

// Signs with any header algorithm the caller names, for tests of refusals.
std::optional<std::string> sign_token_with_alg(const nlohmann::json& claims, const _cjose_jwk_int* private_key,
                                               const std::string& kid, const std::string& alg);

}  // namespace velmora::identity

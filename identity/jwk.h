#pragma once
// JSON Web Keys (RFC 7517, 7518 section 6) read into OpenSSL keys and written
// back out: RSA and P-256 EC keys, their public members only.

#include <openssl/types.h>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace velmora::identity {

using KeyHandle = std::shared_ptr<EVP_PKEY>;

// The public key a JWK describes; null when its members do not make an RSA
// key or a point on P-256.
KeyHandle key_from_jwk(const nlohmann::json& jwk);

// "kty" and the public members of an RSA or P-256 key; null for any other.
nlohmann::json public_jwk_of(const EVP_PKEY* key);

// Takes ownership; null stays null.
KeyHandle hold_key(EVP_PKEY* key);

// "RSA", "EC" (P-256 only) or empty.
const char* jose_key_type(const EVP_PKEY* key);

}  // namespace velmora::identity

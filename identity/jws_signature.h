#pragma once
// The signature of a compact JWS over its signing input ("header.payload"):
// RS256 is PKCS #1 v1.5 with SHA-256; ES256 is ECDSA P-256 with SHA-256,
// carried as the two 32-byte numbers R and S side by side (RFC 7518
// section 3.4) rather than OpenSSL's DER.

#include <openssl/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace velmora::identity {

// The key's kind picks the algorithm: RSA signs RS256, P-256 signs ES256.
std::optional<std::string> make_jws_signature(EVP_PKEY* private_key, std::string_view signing_input);

// True only when `signature` is this key's signature of `signing_input`.
bool jws_signature_matches(EVP_PKEY* public_key, std::string_view signing_input, std::string_view signature);

}  // namespace velmora::identity

/*
 * Builds the protected header, joins it to the claims as base64url text, signs that text and
 * appends the signature. sign_token derives the header from the kind of key and leaves the signing
 * to sign_token_with_header; a key or header that will not do gives an empty optional.
 */
#include "identity/token_signer.h"

#include <nlohmann/json.hpp>

#include "identity/base64url.h"
#include "identity/jwk.h"
#include "identity/jws_signature.h"

namespace velmora::identity {

std::optional<std::string> sign_token_with_header(const nlohmann::json& claims, EVP_PKEY* private_key,
                                                  const nlohmann::json& header_members) {
  if (!header_members.is_object()) return std::nullopt;
  // The signature covers these exact characters, so this same string is also what goes out in
  // front of it.
  const std::string signing_input = base64url_encode(header_members.dump()) + "." + base64url_encode(claims.dump());
  const auto signature = make_jws_signature(private_key, signing_input);
  if (!signature) return std::nullopt;
  return signing_input + "." + base64url_encode(*signature);
}

std::optional<std::string> sign_token(const nlohmann::json& claims, EVP_PKEY* private_key, const std::string& kid) {
  const std::string kty = jose_key_type(private_key);
  if (kty.empty()) return std::nullopt;
  nlohmann::json header{{"alg", kty == "RSA" ? "RS256" : "ES256"}, {"typ", "JWT"}};
  // With an empty kid the header has no such member at all, rather than a blank one.
  if (!kid.empty()) header["kid"] = kid;
  return sign_token_with_header(claims, private_key, header);
}

}  // namespace velmora::identity

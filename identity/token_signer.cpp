/*
 * Builds signed JWTs through cjose. sign_token chooses the algorithm from the type of the key, and
 * sign_token_with_alg does the work: it fills the header, signs the dumped claims and exports the
 * compact text. A failure at any step ends in an empty optional, and the detail in err is not
 * passed on.
 */
#include "identity/token_signer.h"

#include <cjose/cjose.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace velmora::identity {

std::optional<std::string> sign_token_with_alg(const nlohmann::json& claims, const cjose_jwk_t* private_key,
                                               const std::string& kid, const std::string& alg) {
  cjose_err err;
  // The header and the JWS are held with their cjose release functions, so each early return frees
  // what exists so far.
  std::unique_ptr<cjose_header_t, void (*)(cjose_header_t*)> header(cjose_header_new(&err), cjose_header_release);
  if (!header) return std::nullopt;
  if (!cjose_header_set(header.get(), CJOSE_HDR_ALG, alg.c_str(), &err) ||
      !cjose_header_set(header.get(), "typ", "JWT", &err))
    return std::nullopt;
  // An empty kid leaves the parameter out of the header instead of writing an empty one.
  if (!kid.empty() && !cjose_header_set(header.get(), CJOSE_HDR_KID, kid.c_str(), &err)) return std::nullopt;
  const std::string payload = claims.dump();
  std::unique_ptr<cjose_jws_t, void (*)(cjose_jws_t*)> jws(
      cjose_jws_sign(private_key, header.get(), reinterpret_cast<const uint8_t*>(payload.data()), payload.size(),
                     &err),
      cjose_jws_release);
  // The exported text belongs to the JWS object, so it is copied into a string before jws is
  // released.
  const char* compact = nullptr;
  if (!jws || !cjose_jws_export(jws.get(), &compact, &err) || !compact) return std::nullopt;
  return std::string(compact);
}

std::optional<std::string> sign_token(const nlohmann::json& claims, const cjose_jwk_t* private_key,
                                      const std::string& kid) {
  cjose_err err;
  const auto kty = cjose_jwk_get_kty(private_key, &err);
  if (kty == CJOSE_JWK_KTY_RSA) return sign_token_with_alg(claims, private_key, kid, CJOSE_HDR_ALG_RS256);
  if (kty == CJOSE_JWK_KTY_EC) return sign_token_with_alg(claims, private_key, kid, CJOSE_HDR_ALG_ES256);
  return std::nullopt;
}

}  // namespace velmora::identity

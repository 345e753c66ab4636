/*
 * Verifies an ID token from its raw text to an identity, stopping at the first step that fails.
 * The token is decoded, its algorithm and issuer are checked locally, the issuer's keys are taken
 * from the cache, the signature is tried against them, and the claims are judged last. The cheap
 * local checks come first because the key lookup may block on a fetch. NetworkVerifier bundles
 * this with a key source of its own, so callers of make_network_verifier have one object to keep.
 */
#include "identity/id_token_verifier.h"

#include <nlohmann/json.hpp>

#include "identity/claims_check.h"
#include "identity/curl_key_source.h"
#include "identity/signed_token.h"

namespace velmora::identity {

IdTokenVerifier::IdTokenVerifier(VerifierSettings settings, KeySource& keys, KeyCacheSettings cache)
    : settings_(std::move(settings)), cache_(keys, cache) {}

VerifyResult IdTokenVerifier::verify(std::string_view id_token, std::int64_t now_seconds) {
  auto decoded = decode_signed_token(id_token);
  if (auto* error = std::get_if<std::string>(&decoded)) return VerifyFailure{*error};
  const auto& token = std::get<SignedToken>(decoded);
  const std::string kty = key_type_for(token.alg);
  if (kty.empty()) return VerifyFailure{"algorithm \"" + token.alg + "\" not accepted"};

  const auto claims = nlohmann::json::parse(token.payload, nullptr, false);
  if (claims.is_discarded() || !claims.is_object()) return VerifyFailure{"token payload is not a JSON object"};
  // The claims are still unproven here and serve to choose whose keys to ask for. The pointer
  // leads into settings_, which is const and lives as long as the verifier.
  const TrustedIssuer* issuer = find_trusted_issuer(settings_, claims);
  if (!issuer) return VerifyFailure{"untrusted issuer"};

  auto keys = cache_.keys_for(issuer->issuer, token.kid, kty, now_seconds);
  if (auto* error = std::get_if<std::string>(&keys)) return VerifyFailure{*error};
  // A token without a kid can have several candidate keys, so they are tried in turn until one
  // matches.
  bool signed_by_issuer = false;
  for (const auto& key : std::get<std::vector<PublicKey>>(keys))
    if ((signed_by_issuer = signature_matches(token, key))) break;
  if (!signed_by_issuer) return VerifyFailure{"signature does not match the issuer's keys"};
  return check_claims(claims, *issuer, settings_, now_seconds);
}

namespace {

class NetworkVerifier : public TokenVerifier {
 public:
  NetworkVerifier(VerifierSettings settings, KeyCacheSettings cache)
      : verifier_(std::move(settings), source_, cache) {}
  VerifyResult verify(std::string_view id_token, std::int64_t now) override { return verifier_.verify(id_token, now); }

 private:
  // Must stay declared before verifier_: members are built in declaration order and destroyed in
  // reverse, and verifier_ keeps a reference to this source.
  CurlKeySource source_;
  IdTokenVerifier verifier_;
};

}  // namespace

std::unique_ptr<TokenVerifier> make_network_verifier(VerifierSettings settings, KeyCacheSettings cache) {
  return std::make_unique<NetworkVerifier>(std::move(settings), cache);
}

}  // namespace velmora::identity

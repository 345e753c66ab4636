#pragma once
// The servers' token verifier: an OpenID Connect ID token is accepted when
// it is a compact JWS signed RS256 or ES256 by a key its issuer publishes,
// the issuer is trusted, and the claims pass (see claims_check.h). The
// issuer is checked before any key is fetched, so a token can only make the
// server contact an issuer it already trusts.

#include <memory>

#include "identity/key_cache.h"
#include "identity/key_source.h"
#include "identity/token_verifier.h"
#include "identity/verifier_settings.h"

namespace velmora::identity {

class IdTokenVerifier : public TokenVerifier {
 public:
  IdTokenVerifier(VerifierSettings settings, KeySource& keys, KeyCacheSettings cache = {});

  VerifyResult verify(std::string_view id_token, std::int64_t now_seconds) override;

 private:
  const VerifierSettings settings_;
  KeyCache cache_;
};

// A verifier that fetches keys from the network through discovery, owning
// its key source.
std::unique_ptr<TokenVerifier> make_network_verifier(VerifierSettings settings, KeyCacheSettings cache = {});

}  // namespace velmora::identity

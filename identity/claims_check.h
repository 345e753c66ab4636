#pragma once
// The checks on a token's claims once its signature holds: issuer,
// audience, expiry, issue and not-before times with the clock skew, a
// subject; and the mapping of the claims to who is speaking.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

#include "identity/token_verifier.h"
#include "identity/verifier_settings.h"

namespace velmora::identity {

// The trusted issuer named by `iss`, or null.
const TrustedIssuer* find_trusted_issuer(const VerifierSettings& settings, const nlohmann::json& claims);

// An e-mail whose `email_verified` is false is dropped: nobody proved it is
// theirs, and servers use it as the Google player's key.
VerifyResult check_claims(const nlohmann::json& claims, const TrustedIssuer& issuer,
                          const VerifierSettings& settings, std::int64_t now);

}  // namespace velmora::identity

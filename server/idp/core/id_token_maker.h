#pragma once
// The ID tokens this provider signs (RS256 with its key).

#include <cstdint>
#include <optional>
#include <string>

#include "server/idp/core/profile.h"
#include "server/idp/core/signing_key.h"

namespace velmora::idp {

struct TokenRequest {
  std::string issuer;
  std::string audience;
  Profile profile;
  std::string nonce;  // empty: none
  std::int64_t now = 0;
  std::int64_t lifetime_seconds = 3600;
};

std::optional<std::string> make_id_token(const SigningKey& key, const TokenRequest& request);

}  // namespace velmora::idp

#pragma once
// The token step: an authorization code with its PKCE verifier, or a
// refresh token, for an ID token signed by this provider. Codes are spent
// by their first exchange; refresh tokens last (they are kept hashed).

#include "server/idp/authorization_codes.h"
#include "server/idp/idp_settings.h"
#include "server/idp/issuers.h"
#include "server/idp/refresh_tokens.h"
#include "server/idp/signing_key.h"
#include "server/net/http_types.h"

namespace velmora::idp {

class TokenEndpoint {
 public:
  TokenEndpoint(const IdpSettings& settings, const SigningKey& key, AuthorizationCodes& codes,
                RefreshTokens& refresh_tokens, SecondsClock clock);

  net::Response handle(const Issuer& issuer, const net::Request& request);

 private:
  net::Response exchange_code(const Issuer& issuer, const net::Request& request, const Parameters& form);
  net::Response refresh(const Issuer& issuer, const net::Request& request, const Parameters& form);
  net::Response tokens(const net::Request& request, const Issuer& issuer, const Profile& profile,
                       const std::string& nonce, const std::string& refresh_token);

  const IdpSettings& settings_;
  const SigningKey& key_;
  AuthorizationCodes& codes_;
  RefreshTokens& refresh_tokens_;
  SecondsClock clock_;
};

}  // namespace velmora::idp

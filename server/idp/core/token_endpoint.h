#pragma once
// The token step: an authorization code with its PKCE verifier, or a
// refresh token, for an ID token signed by this provider. Codes are spent
// by their first exchange; refresh tokens last (they are kept hashed).

#include "server/idp/core/authorization_codes.h"
#include "server/idp/core/idp_settings.h"
#include "server/idp/core/issuers.h"
#include "server/idp/core/refresh_tokens.h"
#include "server/idp/core/signing_key.h"
#include "server/idp/core/http_exchange.h"

namespace velmora::idp {

class TokenEndpoint {
 public:
  TokenEndpoint(const IdpSettings& settings, const SigningKey& key, AuthorizationCodes& codes,
                RefreshTokens& refresh_tokens, SecondsClock clock);

  HttpResponse handle(const Issuer& issuer, const HttpRequest& request);

 private:
  HttpResponse exchange_code(const Issuer& issuer, const Parameters& form);
  HttpResponse refresh(const Issuer& issuer, const Parameters& form);
  HttpResponse tokens(const Issuer& issuer, const Profile& profile, const std::string& nonce,
                      const std::string& refresh_token);

  const IdpSettings& settings_;
  const SigningKey& key_;
  AuthorizationCodes& codes_;
  RefreshTokens& refresh_tokens_;
  SecondsClock clock_;
};

}  // namespace velmora::idp

#pragma once
// The development OpenID provider without sockets: one request in, one
// answer out. The Google-kind issuer lives at the base address, the
// Apple-kind one under /apple; each has
//   /.well-known/openid-configuration   discovery
//   /jwks                                its keys
//   /authorize                           the sign-in page (GET) and form (POST)
//   /token                               code and refresh grants
// and both share /avatars/N.png and the front page /. Thread-safe.

#include "server/idp/core/authorize_endpoint.h"
#include "server/idp/core/token_endpoint.h"

namespace velmora::idp {

class IdpService {
 public:
  IdpService(IdpSettings settings, const SigningKey& key, Subjects& subjects, RefreshTokens& refresh_tokens,
             SecondsClock clock);

  HttpResponse handle(const HttpRequest& request);

 private:
  HttpResponse issuer_endpoint(const Issuer& issuer, const std::string& endpoint, const HttpRequest& request);
  static HttpResponse avatar(const std::string& path);

  const IdpSettings settings_;
  const SigningKey& key_;
  AuthorizationCodes codes_;
  AuthorizeEndpoint authorize_;
  TokenEndpoint token_;
};

}  // namespace velmora::idp

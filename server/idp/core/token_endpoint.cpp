#include "server/idp/core/token_endpoint.h"

#include <spdlog/spdlog.h>

#include "server/idp/core/answers.h"
#include "server/idp/core/id_token_maker.h"
#include "server/idp/core/random_text.h"

namespace velmora::idp {

TokenEndpoint::TokenEndpoint(const IdpSettings& settings, const SigningKey& key, AuthorizationCodes& codes,
                             RefreshTokens& refresh_tokens, SecondsClock clock)
    : settings_(settings), key_(key), codes_(codes), refresh_tokens_(refresh_tokens), clock_(std::move(clock)) {}

HttpResponse TokenEndpoint::handle(const Issuer& issuer, const HttpRequest& request) {
  const auto type = request.content_type;
  if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
    return oauth_error("invalid_request", "expected a form-encoded body");
  auto form = parse_parameters(request.body);
  if (!form) return oauth_error("invalid_request", "malformed form");
  if (parameter(*form, "client_id") != settings_.audience)
    return oauth_error("invalid_client", "unknown client_id");
  const std::string grant = parameter(*form, "grant_type");
  if (grant == "authorization_code") return exchange_code(issuer, *form);
  if (grant == "refresh_token") return refresh(issuer, *form);
  return oauth_error("unsupported_grant_type", "grant_type must be authorization_code or refresh_token");
}

HttpResponse TokenEndpoint::exchange_code(const Issuer& issuer, const Parameters& form) {
  auto grant = codes_.redeem(parameter(form, "code"), clock_());
  if (!grant || grant->issuer != issuer.url)
    return oauth_error("invalid_grant", "unknown, used or expired code");
  if (grant->request.redirect_uri != parameter(form, "redirect_uri"))
    return oauth_error("invalid_grant", "redirect_uri differs from the authorization request");
  if (!pkce_matches(parameter(form, "code_verifier"), grant->request.code_challenge))
    return oauth_error("invalid_grant", "code_verifier does not match the code_challenge");
  std::string error;
  auto refresh_token = refresh_tokens_.issue(RefreshGrant{grant->profile, settings_.audience}, error);
  if (!refresh_token) {
    spdlog::error("{}", error);
    return json_answer(500, {{"error", "server_error"}});
  }
  return tokens(issuer, grant->profile, grant->request.nonce, *refresh_token);
}

HttpResponse TokenEndpoint::refresh(const Issuer& issuer, const Parameters& form) {
  auto grant = refresh_tokens_.find(parameter(form, "refresh_token"));
  if (!grant || grant->profile.kind != issuer.kind || grant->audience != settings_.audience)
    return oauth_error("invalid_grant", "unknown refresh_token");
  return tokens(issuer, grant->profile, "", "");
}

HttpResponse TokenEndpoint::tokens(const Issuer& issuer, const Profile& profile, const std::string& nonce,
                                   const std::string& refresh_token) {
  auto id_token = make_id_token(key_, TokenRequest{issuer.url, settings_.audience, profile, nonce, clock_(),
                                                   settings_.id_token_seconds});
  if (!id_token) return json_answer(500, {{"error", "server_error"}});
  nlohmann::json body{{"access_token", random_token()},
                      {"token_type", "Bearer"},
                      {"expires_in", settings_.id_token_seconds},
                      {"scope", "openid email profile"},
                      {"id_token", *id_token}};
  if (!refresh_token.empty()) body["refresh_token"] = refresh_token;
  return json_answer(200, body);
}

}  // namespace velmora::idp

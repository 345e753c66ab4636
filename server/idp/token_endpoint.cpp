/*
 * Answers the token request of an OAuth provider: handle() checks the body type, the form and the
 * client, then sends the form to the code exchange or the refresh by its grant_type. Both look up
 * a stored grant, check it against the issuer addressed, and end in tokens(), which signs the ID
 * token and builds the JSON answer. A failed check returns an OAuth error at once, so nothing is
 * signed for a request that fails one.
 */
#include "server/idp/token_endpoint.h"

#include <spdlog/spdlog.h>

#include "server/idp/answers.h"
#include "server/idp/id_token_maker.h"
#include "server/idp/random_text.h"

namespace velmora::idp {

namespace http = net::http;

// Settings, key and both stores are kept by reference and must outlive this object.
TokenEndpoint::TokenEndpoint(const IdpSettings& settings, const SigningKey& key, AuthorizationCodes& codes,
                             RefreshTokens& refresh_tokens, SecondsClock clock)
    : settings_(settings), key_(key), codes_(codes), refresh_tokens_(refresh_tokens), clock_(std::move(clock)) {}

net::Response TokenEndpoint::handle(const Issuer& issuer, const net::Request& request) {
  const auto type = std::string(request[http::field::content_type]);
  // A prefix match, so a type with parameters such as a charset passes too.
  if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
    return oauth_error(request, "invalid_request", "expected a form-encoded body");
  auto form = parse_parameters(request.body());
  if (!form) return oauth_error(request, "invalid_request", "malformed form");
  if (parameter(*form, "client_id") != settings_.audience)
    return oauth_error(request, "invalid_client", "unknown client_id");
  const std::string grant = parameter(*form, "grant_type");
  if (grant == "authorization_code") return exchange_code(issuer, request, *form);
  if (grant == "refresh_token") return refresh(issuer, request, *form);
  return oauth_error(request, "unsupported_grant_type", "grant_type must be authorization_code or refresh_token");
}

net::Response TokenEndpoint::exchange_code(const Issuer& issuer, const net::Request& request,
                                           const Parameters& form) {
  // Redeeming comes first because the later checks compare the form with what the grant recorded.
  auto grant = codes_.redeem(parameter(form, "code"), clock_());
  if (!grant || grant->issuer != issuer.url)
    return oauth_error(request, "invalid_grant", "unknown, used or expired code");
  if (grant->request.redirect_uri != parameter(form, "redirect_uri"))
    return oauth_error(request, "invalid_grant", "redirect_uri differs from the authorization request");
  if (!pkce_matches(parameter(form, "code_verifier"), grant->request.code_challenge))
    return oauth_error(request, "invalid_grant", "code_verifier does not match the code_challenge");
  std::string error;
  // Issued after the last check, so a refused exchange leaves no refresh token behind.
  auto refresh_token = refresh_tokens_.issue(RefreshGrant{grant->profile, settings_.audience}, error);
  if (!refresh_token) {
    // The cause goes to the log; the client sees only server_error.
    spdlog::error("{}", error);
    return json_answer(request, http::status::internal_server_error, {{"error", "server_error"}});
  }
  return tokens(request, issuer, grant->profile, grant->request.nonce, *refresh_token);
}

net::Response TokenEndpoint::refresh(const Issuer& issuer, const net::Request& request, const Parameters& form) {
  auto grant = refresh_tokens_.find(parameter(form, "refresh_token"));
  // The grant was issued with a profile and an audience but no issuer URL, so the profile's kind
  // ties it to the issuer.
  if (!grant || grant->profile.kind != issuer.kind || grant->audience != settings_.audience)
    return oauth_error(request, "invalid_grant", "unknown refresh_token");
  // No authorization request is at hand, so the nonce is empty; the empty refresh token makes
  // tokens() leave that field out, and the client keeps using the one it has.
  return tokens(request, issuer, grant->profile, "", "");
}

net::Response TokenEndpoint::tokens(const net::Request& request, const Issuer& issuer, const Profile& profile,
                                    const std::string& nonce, const std::string& refresh_token) {
  auto id_token = make_id_token(key_, TokenRequest{issuer.url, settings_.audience, profile, nonce, clock_(),
                                                   settings_.id_token_seconds});
  if (!id_token) return json_answer(request, http::status::internal_server_error, {{"error", "server_error"}});
  nlohmann::json body{{"access_token", random_token()},
                      {"token_type", "Bearer"},
                      {"expires_in", settings_.id_token_seconds},
                      {"scope", "openid email profile"},
                      {"id_token", *id_token}};
  if (!refresh_token.empty()) body["refresh_token"] = refresh_token;
  return json_answer(request, http::status::ok, body);
}

}  // namespace velmora::idp

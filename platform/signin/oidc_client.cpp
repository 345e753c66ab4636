/*
 * Talks to an OpenID provider over HttpClient: finds its endpoints, builds the address the browser
 * opens, and trades a code or a refresh token for new tokens. Callers run discover() first and
 * pass the endpoints it yields to the other calls, since the client does not store them. The code
 * exchange and the refresh both go through token_request(), which adds the client's identity and
 * sorts the answer into tokens or an error code. The reply handlers capture copies rather than the
 * client, so a late answer does not touch it.
 */
#include "platform/signin/oidc_client.h"

#include <nlohmann/json.hpp>

#include "platform/signin/sign_in_errors.h"

namespace velmora::platform {
namespace {

using nlohmann::json;
constexpr std::size_t kMaxAnswerBytes = 256 * 1024;

// A missing field and one of another type both read as empty, so callers have a single test to
// make: {"issuer": 5} gives "".
std::string text_field(const json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json parse_object(const std::string& body) {
  // With exceptions off, bad JSON yields a discarded value, which is no object either; an HTML
  // error page thus becomes {} and its fields read as empty.
  json parsed = json::parse(body, nullptr, false);
  return parsed.is_object() ? parsed : json::object();
}

ErrorHandler as_network_error(ErrorHandler on_error) {
  return [on_error = std::move(on_error)](const ServiceError& e) {
    on_error({kSignInNetwork, "provider not reached: " + e.message});
  };
}

bool is_web_address(const std::string& url) {
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test.
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

void OidcClient::discover(std::function<void(const OidcEndpoints&)> on_done, ErrorHandler on_error) {
  HttpRequest request;
  request.url = settings_.issuer + "/.well-known/openid-configuration";
  request.max_response_bytes = kMaxAnswerBytes;
  const std::string issuer = settings_.issuer;
  http_.send(
      std::move(request),
      [issuer, on_done, on_error](const HttpResponse& r) {
        const json doc = parse_object(r.body);
        OidcEndpoints endpoints{text_field(doc, "authorization_endpoint"), text_field(doc, "token_endpoint")};
        // A discovery document speaks for its own issuer only.
        if (r.status != 200 || text_field(doc, "issuer") != issuer || !is_web_address(endpoints.authorization) ||
            !is_web_address(endpoints.token))
          return on_error({kSignInProviderError, "no usable discovery document at " + issuer});
        on_done(endpoints);
      },
      as_network_error(on_error));
}

std::string OidcClient::authorization_url(const OidcEndpoints& endpoints, const std::string& redirect_uri,
                                          const std::string& challenge, const std::string& state,
                                          const std::string& nonce) const {
  // An endpoint may already carry a query: after "/auth?tenant=a" our fields follow with '&',
  // after plain "/auth" with '?'.
  const char joiner = endpoints.authorization.find('?') == std::string::npos ? '?' : '&';
  return endpoints.authorization + joiner +
         form_encode({{"response_type", "code"},
                      {"client_id", settings_.client_id},
                      {"redirect_uri", redirect_uri},
                      {"scope", settings_.scopes},
                      {"state", state},
                      {"nonce", nonce},
                      {"code_challenge", challenge},
                      {"code_challenge_method", "S256"}});
}

// redirect_uri must be the one given to authorization_url(), and verifier the one its challenge
// was made from; the provider compares both.
void OidcClient::exchange_code(const OidcEndpoints& endpoints, const std::string& code,
                               const std::string& verifier, const std::string& redirect_uri,
                               std::function<void(const TokenSet&)> on_done, ErrorHandler on_error) {
  token_request(endpoints.token,
                {{"grant_type", "authorization_code"},
                 {"code", code},
                 {"redirect_uri", redirect_uri},
                 {"code_verifier", verifier}},
                std::move(on_done), std::move(on_error));
}

void OidcClient::refresh(const OidcEndpoints& endpoints, const std::string& refresh_token,
                         std::function<void(const TokenSet&)> on_done, ErrorHandler on_error) {
  token_request(endpoints.token, {{"grant_type", "refresh_token"}, {"refresh_token", refresh_token}},
                std::move(on_done), std::move(on_error));
}

void OidcClient::token_request(const std::string& endpoint,
                               std::vector<std::pair<std::string, std::string>> fields,
                               std::function<void(const TokenSet&)> on_done, ErrorHandler on_error) {
  fields.emplace_back("client_id", settings_.client_id);
  if (!settings_.client_secret.empty()) fields.emplace_back("client_secret", settings_.client_secret);
  HttpRequest request;
  request.method = "POST";
  request.url = endpoint;
  request.body = form_encode(fields);
  request.headers = {{"Accept", "application/json"}};
  request.max_response_bytes = kMaxAnswerBytes;
  http_.send(
      std::move(request),
      [on_done, on_error](const HttpResponse& r) {
        const json answer = parse_object(r.body);
        TokenSet tokens{text_field(answer, "id_token"), text_field(answer, "refresh_token")};
        // Status 200 is not enough: an answer without an ID token falls through to the error path,
        // even if it holds a refresh token.
        if (r.status == 200 && !tokens.id_token.empty()) return on_done(tokens);
        // The provider's error code only; its description may echo what we sent.
        const std::string error = text_field(answer, "error");
        // invalid_grant means the code or refresh token is no longer accepted. It has its own code
        // because OidcGoogleSignIn drops the kept refresh token on it, while a passing provider
        // error leaves that token in place.
        const int code = error == "invalid_grant" ? kSignInExpired : kSignInProviderError;
        on_error({code, "token endpoint answered " + std::to_string(r.status) + (error.empty() ? "" : " " + error)});
      },
      as_network_error(on_error));
}

}  // namespace velmora::platform

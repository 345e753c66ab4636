/*
 * Routes each request to its answer and owns the settings, the code store and the two endpoints.
 * handle strips the query, answers avatars and the front page itself, and lets route split other
 * paths into an issuer and an endpoint name, which issuer_endpoint matches together with the
 * method. Both endpoints share one code store, which links the authorize step to the token
 * exchange.
 */
#include "server/idp/idp_service.h"

#include "server/idp/answers.h"
#include "server/idp/authorize_page.h"
#include "server/idp/avatars.h"

namespace velmora::idp {

namespace http = net::http;

// Members are built in the order the class declares them, so settings_ must come before codes_ and
// both before the endpoints. The endpoints are given the members, not the moved-from parameter,
// and authorize_ keeps references to them, so the service must stay at one address.
IdpService::IdpService(IdpSettings settings, const SigningKey& key, Subjects& subjects,
                       RefreshTokens& refresh_tokens, SecondsClock clock)
    : settings_(std::move(settings)),
      key_(key),
      codes_(settings_.code_seconds),
      authorize_(settings_, codes_, subjects, clock),
      token_(settings_, key_, codes_, refresh_tokens, clock) {}

net::Response IdpService::handle(const net::Request& request) {
  const auto target = std::string(request.target());
  // Without a '?', find returns npos and substr keeps the whole target.
  const std::string path = target.substr(0, target.find('?'));
  if (path.rfind("/avatars/", 0) == 0) return avatar(path, request);
  if (path == "/" && request.method() == http::verb::get)
    return html_answer(request, http::status::ok,
                       front_page(settings_.base, issuer_of(identity::AccountKind::apple, settings_.base).url));
  const auto routed = route(path, settings_.base);
  return issuer_endpoint(routed.issuer, routed.endpoint, request);
}

net::Response IdpService::issuer_endpoint(const Issuer& issuer, const std::string& endpoint,
                                          const net::Request& request) {
  const auto method = request.method();
  if (endpoint == "/.well-known/openid-configuration" && method == http::verb::get)
    return json_answer(request, http::status::ok, discovery_document(issuer));
  if (endpoint == "/jwks" && method == http::verb::get)
    return json_answer(request, http::status::ok, {{"keys", {key_.public_jwk()}}});
  if (endpoint == "/authorize" && method == http::verb::get) return authorize_.show(issuer, request);
  if (endpoint == "/authorize" && method == http::verb::post) return authorize_.submit(issuer, request);
  if (endpoint == "/token" && method == http::verb::post) return token_.handle(issuer, request);
  // A known endpoint with the wrong method also ends here: POST /jwks gets 404, not 405.
  return net::text_response(request, http::status::not_found, "not found\n");
}

net::Response IdpService::avatar(const std::string& path, const net::Request& request) {
  const auto& list = avatars();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The whole path is compared with generated names, so no file is looked up: "/avatars/1.png"
    // matches, "/avatars/01.png" gets 404.
    if (path != "/avatars/" + std::to_string(i) + ".png") continue;
    auto response = net::text_response(request, http::status::ok, list[i].png, "image/png");
    // The pictures hold nothing personal, so they may be cached for a day (86400 seconds), unlike
    // the answers that pass through uncached.
    response.set(http::field::cache_control, "public, max-age=86400");
    return response;
  }
  return net::text_response(request, http::status::not_found, "not found\n");
}

}  // namespace velmora::idp

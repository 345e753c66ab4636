/*
 * Sends each request to the pictures, the front page or one issuer's endpoints, and answers 404
 * when no endpoint fits the path and method. The query is cut off for matching only; the endpoints
 * receive the full request and parse it themselves. The service owns the store of codes and gives
 * the same one to the authorize and token endpoints, which is how a code issued by one can be
 * redeemed by the other.
 */
#include "server/idp/core/idp_service.h"

#include "server/idp/core/answers.h"
#include "server/idp/core/authorize_page.h"
#include "server/idp/core/avatars.h"

namespace velmora::idp {

// Members are initialised in the order of their declaration, and the later ones use settings_ and
// codes_, so that order must hold. key and subjects are kept by reference and must outlive the
// service.
IdpService::IdpService(IdpSettings settings, const SigningKey& key, Subjects& subjects,
                       RefreshTokens& refresh_tokens, SecondsClock clock)
    : settings_(std::move(settings)),
      key_(key),
      codes_(settings_.code_seconds),
      authorize_(settings_, codes_, subjects, clock),
      token_(settings_, key_, codes_, refresh_tokens, clock) {}

HttpResponse IdpService::handle(const HttpRequest& request) {
  const auto target = request.target;
  // Without a '?', find gives npos and substr keeps the whole target.
  const std::string path = target.substr(0, target.find('?'));
  if (path.rfind("/avatars/", 0) == 0) return avatar(path);
  if (path == "/" && request.method == Method::get)
    return html_answer(200, front_page(settings_.base, issuer_of(identity::AccountKind::apple, settings_.base).url));
  const auto routed = route(path, settings_.base);
  return issuer_endpoint(routed.issuer, routed.endpoint, request);
}

HttpResponse IdpService::issuer_endpoint(const Issuer& issuer, const std::string& endpoint,
                                         const HttpRequest& request) {
  const auto method = request.method;
  if (endpoint == "/.well-known/openid-configuration" && method == Method::get)
    return json_answer(200, discovery_document(issuer));
  // The inner braces make a one-element array, the form a key set has even for a single key.
  if (endpoint == "/jwks" && method == Method::get) return json_answer(200, {{"keys", {key_.public_jwk()}}});
  if (endpoint == "/authorize" && method == Method::get) return authorize_.show(issuer, request);
  if (endpoint == "/authorize" && method == Method::post) return authorize_.submit(issuer, request);
  if (endpoint == "/token" && method == Method::post) return token_.handle(issuer, request);
  return text_answer(404, "not found\n");
}

HttpResponse IdpService::avatar(const std::string& path) {
  const auto& list = avatars();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The whole path is compared, so "/avatars/00.png" or an index past the end gets the 404
    // below.
    if (path != "/avatars/" + std::to_string(i) + ".png") continue;
    auto response = text_answer(200, list[i].png, "image/png");
    response.headers.emplace_back("Cache-Control", "public, max-age=86400");
    return response;
  }
  return text_answer(404, "not found\n");
}

}  // namespace velmora::idp

/*
 * Turns a raw query or form body into decoded parameters, checks them as an authorization request,
 * and builds the address the browser is sent back to. parse_parameters comes first;
 * check_authorization then reads the map and returns either a filled request or a reason.
 * redirect_with throws on a malformed address, so it counts on loopback_redirect having parsed the
 * same text before.
 */
#include "server/idp/core/authorization_request.h"

#include <boost/url.hpp>

#include "web/utf8_text.h"

namespace velmora::idp {

namespace urls = boost::urls;

namespace {

// Takes the unreserved URL characters, so '.' and '~' pass too. Empty text passes; the caller
// checks the length. c is unsigned because std::isalnum is undefined for negative values.
bool base64url_text(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != '~') return false;
  return true;
}

bool has_openid_scope(const std::string& scope) {
  // The added blanks make this a whole-word match: "openid email" passes, "openidx" and an empty
  // scope do not.
  return (" " + scope + " ").find(" openid ") != std::string::npos;
}

}  // namespace

std::string parameter(const Parameters& parameters, const std::string& name) {
  auto found = parameters.find(name);
  return found == parameters.end() ? std::string() : found->second;
}

bool loopback_redirect(const std::string& uri) {
  // The authority is read by hand: Boost.URL 1.81 takes "127.0.0.1.evil.test"
  // for the address 127.0.0.1 followed by a path.
  const std::string scheme = "http://";
  if (uri.rfind(scheme, 0) != 0 || uri.find('#') != std::string::npos) return false;
  // Without '/' or '?', end is npos; the count below is then still larger than the text, and
  // substr takes all the rest.
  const auto end = uri.find_first_of("/?", scheme.size());
  const std::string authority = uri.substr(scheme.size(), end - scheme.size());
  std::string host = authority, port;
  // A closing ']' at the very end means an IPv6 address without a port, whose own colons must not
  // be split: "[::1]" stays whole, "[::1]:8080" gives "[::1]" and "8080".
  if (const auto colon = authority.rfind(':'); colon != std::string::npos && authority.back() != ']') {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  }
  // The whole host is compared, so "user@localhost" is refused here.
  if (host != "127.0.0.1" && host != "localhost" && host != "[::1]") return false;
  return urls::parse_absolute_uri(uri).has_value();
}

AuthorizationCheck check_authorization(const Parameters& parameters, const std::string& audience) {
  AuthorizationRequest request{parameter(parameters, "client_id"), parameter(parameters, "redirect_uri"),
                               parameter(parameters, "state"),     parameter(parameters, "nonce"),
                               parameter(parameters, "scope"),     parameter(parameters, "code_challenge")};
  const auto refuse = [](std::string problem) { return AuthorizationCheck{std::nullopt, std::move(problem)}; };
  if (request.client_id != audience) return refuse("La aplicación (client_id) no es la de este proveedor.");
  if (!loopback_redirect(request.redirect_uri))
    return refuse("La dirección de vuelta (redirect_uri) debe ser http en 127.0.0.1, localhost o [::1].");
  if (parameter(parameters, "response_type") != "code") return refuse("Solo se admite response_type=code.");
  if (parameter(parameters, "code_challenge_method") != "S256")
    return refuse("Hace falta PKCE con code_challenge_method=S256.");
  if (request.code_challenge.size() < 43 || request.code_challenge.size() > 128 ||
      !base64url_text(request.code_challenge))
    return refuse("El code_challenge no es válido.");
  if (!has_openid_scope(request.scope)) return refuse("El alcance (scope) debe incluir openid.");
  return AuthorizationCheck{std::move(request), ""};
}

std::string redirect_with(const std::string& uri, const Parameters& added) {
  urls::url url(uri);
  // append encodes what it adds and keeps a query the address already has: "/cb?x=1" with code=A
  // becomes "/cb?x=1&code=A".
  for (const auto& [name, v] : added) url.params().append({name, v});
  return std::string(url.buffer());
}

std::optional<Parameters> parse_parameters(const std::string& encoded) {
  auto query = urls::parse_query(encoded);
  if (!query) return std::nullopt;
  urls::encoding_opts plus_is_space;
  plus_is_space.space_as_plus = true;
  Parameters parameters;
  for (const auto& param : *query) {
    // Skips the empty piece in "a=1&&b=2"; "=x" has a value and is kept under an empty name.
    if (!param.has_value && param.key.empty()) continue;
    std::string key = param.key.decode(plus_is_space), value = param.value.decode(plus_is_space);
    // Names and profiles end up in JSON tokens: text that is not UTF-8 stops here.
    if (!web::is_valid_utf8(key) || !web::is_valid_utf8(value)) return std::nullopt;
    parameters.emplace(std::move(key), std::move(value));
  }
  return parameters;
}

}  // namespace velmora::idp

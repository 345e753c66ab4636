/*
 * Decides whether a login request may go ahead, and reads and builds the query strings around it.
 * parse_parameters turns encoded text into Parameters, check_authorization yields either a request
 * or a Spanish message for the first rule broken, and redirect_with adds the answer's parameters
 * to a return address. No state is kept between calls.
 */
#include "server/idp/authorization_request.h"

#include <boost/url.hpp>

namespace velmora::idp {

namespace urls = boost::urls;

namespace {

// Also lets '.' and '~' through, and accepts empty text, so the caller checks the length itself.
bool base64url_text(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != '~') return false;
  return true;
}

bool has_openid_scope(const std::string& scope) {
  // The added spaces make the match a whole word, even at either end: "openid email" passes and
  // "openid2" does not.
  return (" " + scope + " ").find(" openid ") != std::string::npos;
}

}  // namespace

// A missing parameter and an empty one look the same to the caller.
std::string parameter(const Parameters& parameters, const std::string& name) {
  auto found = parameters.find(name);
  return found == parameters.end() ? std::string() : found->second;
}

bool loopback_redirect(const std::string& uri) {
  auto parsed = urls::parse_absolute_uri(uri);
  if (!parsed || parsed->scheme_id() != urls::scheme::http || parsed->has_userinfo() || parsed->has_fragment())
    return false;
  switch (parsed->host_type()) {
    case urls::host_type::ipv4: return parsed->host_ipv4_address() == urls::ipv4_address::loopback();
    case urls::host_type::ipv6: return parsed->host_ipv6_address() == urls::ipv6_address::loopback();
    case urls::host_type::name: return parsed->host() == "localhost";
    default: return false;
  }
}

AuthorizationCheck check_authorization(const Parameters& parameters, const std::string& audience) {
  // Filled by position: the order must follow the struct's fields, and as the values are all
  // strings the compiler would not notice a swap.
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
  // S256 yields 32 bytes, which make 43 characters of unpadded base64url.
  if (request.code_challenge.size() < 43 || request.code_challenge.size() > 128 ||
      !base64url_text(request.code_challenge))
    return refuse("El code_challenge no es válido.");
  if (!has_openid_scope(request.scope)) return refuse("El alcance (scope) debe incluir openid.");
  return AuthorizationCheck{std::move(request), ""};
}

std::string redirect_with(const std::string& uri, const Parameters& added) {
  // Throws if uri does not parse. Parameters already in its query are kept, and the added ones
  // follow them, escaped as needed.
  urls::url url(uri);
  for (const auto& [name, v] : added) url.params().append({name, v});
  return std::string(url.buffer());
}

std::optional<Parameters> parse_parameters(const std::string& encoded) {
  auto query = urls::parse_query(encoded);
  if (!query) return std::nullopt;
  urls::encoding_opts plus_is_space;
  // Form encoding writes a space as '+', so "a+b" is read as "a b".
  plus_is_space.space_as_plus = true;
  Parameters parameters;
  for (const auto& param : *query) {
    // Skips the empty piece in "a=1&&b=2".
    if (!param.has_value && param.key.empty()) continue;
    parameters.emplace(param.key.decode(plus_is_space), param.value.decode(plus_is_space));
  }
  return parameters;
}

}  // namespace velmora::idp

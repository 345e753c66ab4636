#pragma once
// The parameters of an authorization request, checked: only this app's
// client id, the code flow, PKCE with S256, and a redirect back to a
// loopback address (this is a development provider for desktop apps).

#include <map>
#include <optional>
#include <string>

namespace velmora::idp {

using Parameters = std::map<std::string, std::string>;

struct AuthorizationRequest {
  std::string client_id;
  std::string redirect_uri;
  std::string state;
  std::string nonce;
  std::string scope;
  std::string code_challenge;
};

// The request, or a reason in Spanish for the error page. A request that
// fails here is never redirected: its redirect address is not trusted.
struct AuthorizationCheck {
  std::optional<AuthorizationRequest> request;
  std::string problem;
};
AuthorizationCheck check_authorization(const Parameters& parameters, const std::string& audience);

// http://127.0.0.1, localhost or [::1], any port, no user part or fragment.
bool loopback_redirect(const std::string& uri);

// The redirect address with these query parameters added.
std::string redirect_with(const std::string& uri, const Parameters& added);

// The parameter's value, or "" when absent.
std::string parameter(const Parameters& parameters, const std::string& name);

// Query or form parameters (application/x-www-form-urlencoded); empty when
// malformed or when a name or value is not valid UTF-8. A repeated name keeps its first value.
std::optional<Parameters> parse_parameters(const std::string& encoded);

}  // namespace velmora::idp

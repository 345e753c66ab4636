#include "server/idp/core/issuers.h"

namespace velmora::idp {

using identity::AccountKind;

Issuer issuer_of(AccountKind kind, const std::string& base) {
  const std::string prefix = kind == AccountKind::apple ? apple_path : "";
  return Issuer{kind, base + prefix, prefix};
}

Routed route(std::string_view path, const std::string& base) {
  const std::string_view apple = apple_path;
  if (path.substr(0, apple.size()) == apple && (path.size() == apple.size() || path[apple.size()] == '/'))
    return {issuer_of(AccountKind::apple, base), std::string(path.substr(apple.size()))};
  return {issuer_of(AccountKind::google, base), std::string(path)};
}

nlohmann::json discovery_document(const Issuer& issuer) {
  return {
      {"issuer", issuer.url},
      {"authorization_endpoint", issuer.url + "/authorize"},
      {"token_endpoint", issuer.url + "/token"},
      {"jwks_uri", issuer.url + "/jwks"},
      {"response_types_supported", {"code"}},
      {"grant_types_supported", {"authorization_code", "refresh_token"}},
      {"subject_types_supported", {"public"}},
      {"id_token_signing_alg_values_supported", {"RS256"}},
      {"scopes_supported", {"openid", "email", "profile"}},
      {"token_endpoint_auth_methods_supported", {"none"}},
      {"code_challenge_methods_supported", {"S256"}},
      {"claims_supported", {"iss", "aud", "sub", "email", "given_name", "name", "picture", "nonce", "iat", "exp"}},
  };
}

}  // namespace velmora::idp

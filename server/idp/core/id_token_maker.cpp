/*
 * Gathers the claims of an ID token from the profile and the request, then has
 * identity::sign_token sign them with the key and its kid. E-mail, name, picture and nonce are
 * added only when not empty, so the token carries no blank ones. With now = 1000 and the default
 * lifetime, exp is 4600.
 */
#include "server/idp/core/id_token_maker.h"

#include "identity/token_signer.h"

namespace velmora::idp {

std::optional<std::string> make_id_token(const SigningKey& key, const TokenRequest& request) {
  const auto& p = request.profile;
  nlohmann::json claims{{"iss", request.issuer},
                        {"aud", request.audience},
                        {"sub", p.subject},
                        {"iat", request.now},
                        {"exp", request.now + request.lifetime_seconds},
                        {"auth_time", request.now}};
  if (!p.email.empty()) {
    claims["email"] = p.email;
    claims["email_verified"] = true;
  }
  if (!p.name.empty()) {
    claims["given_name"] = p.name;
    claims["name"] = p.name;
  }
  if (!p.picture.empty()) claims["picture"] = p.picture;
  if (!request.nonce.empty()) claims["nonce"] = request.nonce;
  return identity::sign_token(claims, key.key(), key.kid());
}

}  // namespace velmora::idp

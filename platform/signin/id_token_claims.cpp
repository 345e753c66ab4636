/*
 * The token's middle part is decoded and parsed, then its claims are tested one after another, and
 * the first failure ends the check with its reason. The claims are copied out only once all tests
 * have passed. Nothing here looks at the signature part.
 */
#include "platform/signin/id_token_claims.h"

#include <nlohmann/json.hpp>

#include "platform/signin/base64url.h"

namespace velmora::platform {
namespace {

using nlohmann::json;

std::optional<json> payload_of(std::string_view token) {
  const auto first = token.find('.');
  const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  // Takes the text between the first two dots: for "aa.bbb.cc" the dots are at 2 and 6, so 3
  // characters from position 3.
  auto bytes = base64url_decode(token.substr(first + 1, second - first - 1));
  if (!bytes) return std::nullopt;
  // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next line.
  json payload = json::parse(*bytes, nullptr, false);
  if (payload.is_discarded() || !payload.is_object()) return std::nullopt;
  return payload;
}

std::string text_claim(const json& payload, const char* name) {
  auto it = payload.find(name);
  // A claim of another type reads as empty, the same as a missing one.
  return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool audience_matches(const json& payload, const std::string& client_id) {
  auto aud = payload.find("aud");
  if (aud == payload.end()) return false;
  if (aud->is_string()) return *aud == client_id;
  if (!aud->is_array()) return false;
  bool listed = false;
  for (const auto& a : *aud) listed = listed || (a.is_string() && a == client_id);
  // With several audiences, the token must name us as the party it was issued to.
  return listed && (aud->size() == 1 || text_claim(payload, "azp") == client_id);
}

std::optional<std::string> refusal(const json& payload, const ClaimsExpectation& expected) {
  if (text_claim(payload, "iss") != expected.issuer) return "issuer is not " + expected.issuer;
  if (!audience_matches(payload, expected.client_id)) return "audience is not " + expected.client_id;
  if (text_claim(payload, "sub").empty()) return "no subject";
  auto exp = payload.find("exp");
  if (exp == payload.end() || !exp->is_number()) return "no expiry";
  // The skew widens the limit: with now 1000 and skew 60, an exp of 940 still passes and 939 is
  // expired.
  if (exp->get<std::int64_t>() + expected.skew < expected.now) return "expired";
  auto iat = payload.find("iat");
  // A missing iat is accepted. With the same numbers, 1060 passes and 1061 is refused.
  if (iat != payload.end() && iat->is_number() && iat->get<std::int64_t>() > expected.now + expected.skew)
    return "issued in the future";
  if (expected.nonce && text_claim(payload, "nonce") != *expected.nonce) return "nonce does not match";
  return std::nullopt;
}

}  // namespace

ClaimsResult check_id_token(std::string_view id_token, const ClaimsExpectation& expected) {
  const auto payload = payload_of(id_token);
  if (!payload) return std::string("not a readable ID token");
  if (auto reason = refusal(*payload, expected)) return *reason;
  IdTokenClaims claims;
  claims.subject = text_claim(*payload, "sub");
  claims.name = text_claim(*payload, "given_name");
  if (claims.name.empty()) claims.name = text_claim(*payload, "name");
  claims.email = text_claim(*payload, "email");
  claims.picture = text_claim(*payload, "picture");
  // at() would throw on a missing key, but refusal has already made sure exp is there and is a
  // number.
  claims.expires_at = payload->at("exp").get<std::int64_t>();
  return claims;
}

}  // namespace velmora::platform

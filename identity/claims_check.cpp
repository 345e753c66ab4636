/*
 * Decides whether a parsed token's claims are acceptable and turns them into an identity.
 * find_trusted_issuer picks the configured issuer by the token's iss; check_claims then tests
 * issuer, audience, times and subject in that order and returns at the first failure. Nothing here
 * looks at a signature, so the caller must have checked it before relying on the result.
 */
#include "identity/claims_check.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "identity/json_text.h"

namespace velmora::identity {

using json = nlohmann::json;

namespace {

// A missing claim and one that is not a number both come back empty, so time_problem treats an exp
// given as text as no expiry. Fractions are cut toward zero.
std::optional<std::int64_t> seconds(const json& claims, const char* name) {
  auto found = claims.find(name);
  if (found == claims.end() || !found->is_number()) return std::nullopt;
  if (found->is_number_integer()) return found->get<std::int64_t>();
  // A time no int64 can hold is no time at all (and converting it would be undefined).
  const double value = found->get<double>();
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(value > -9.2e18 && value < 9.2e18)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

bool for_audience(const json& claims, const std::string& audience) {
  auto aud = claims.find("aud");
  if (aud == claims.end()) return false;
  if (aud->is_string()) return aud->get<std::string>() == audience;
  if (!aud->is_array()) return false;
  return std::any_of(aud->begin(), aud->end(),
                     [&](const json& one) { return one.is_string() && one.get<std::string>() == audience; });
}

// The skew widens each limit in the token's favour, and the limit itself still passes: with exp
// 1000 and skew 60, now 1060 is accepted and 1061 is expired.
std::optional<std::string> time_problem(const json& claims, std::int64_t now, std::int64_t skew) {
  const auto exp = seconds(claims, "exp");
  const auto iat = seconds(claims, "iat");
  const auto nbf = seconds(claims, "nbf");
  if (!exp) return "token has no expiry";
  if (!iat) return "token has no issue time";
  if (now > *exp + skew) return "token expired";
  if (*iat > now + skew) return "token issued in the future";
  if (nbf && *nbf > now + skew) return "token not yet valid";
  return std::nullopt;
}

bool email_unverified(const json& claims) {
  auto verified = claims.find("email_verified");
  // An absent flag does not count as unverified, so check_claims keeps the e-mail.
  if (verified == claims.end()) return false;
  // Apple sends the flag as a string.
  return (verified->is_boolean() && !verified->get<bool>()) ||
         (verified->is_string() && verified->get<std::string>() == "false");
}

}  // namespace

const TrustedIssuer* find_trusted_issuer(const VerifierSettings& settings, const json& claims) {
  const std::string iss = text_member(claims, "iss");
  // A missing or non-text iss reads as empty; stopping here keeps it from matching an issuer
  // configured with an empty name.
  if (iss.empty()) return nullptr;
  for (const auto& trusted : settings.issuers)
    if (trusted.issuer == iss) return &trusted;
  return nullptr;
}

VerifyResult check_claims(const json& claims, const TrustedIssuer& issuer, const VerifierSettings& settings,
                          std::int64_t now) {
  if (text_member(claims, "iss") != issuer.issuer) return VerifyFailure{"untrusted issuer"};
  if (!for_audience(claims, settings.audience)) return VerifyFailure{"token is for another audience"};
  if (auto problem = time_problem(claims, now, settings.clock_skew_seconds)) return VerifyFailure{*problem};
  VerifiedIdentity who;
  who.kind = issuer.kind;
  who.issuer = issuer.issuer;
  who.subject = text_member(claims, "sub");
  if (who.subject.empty()) return VerifyFailure{"token has no subject"};
  if (!email_unverified(claims)) who.email = text_member(claims, "email");
  who.name = text_member(claims, "given_name");
  if (who.name.empty()) who.name = text_member(claims, "name");
  who.picture = text_member(claims, "picture");
  // time_problem has already refused a token without a usable exp, so the optional holds a value
  // here.
  who.expires_at = *seconds(claims, "exp");
  return who;
}

}  // namespace velmora::identity

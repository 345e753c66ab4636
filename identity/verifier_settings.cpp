#include "identity/verifier_settings.h"

namespace velmora::identity {

std::string to_string(AccountKind kind) { return kind == AccountKind::apple ? "apple" : "google"; }

bool parse_account_kind(const std::string& text, AccountKind& kind) {
  if (text == "google") kind = AccountKind::google;
  else if (text == "apple") kind = AccountKind::apple;
  else return false;
  return true;
}

std::optional<TrustedIssuer> parse_trusted_issuer(const std::string& text) {
  const auto equals = text.find('=');
  if (equals == std::string::npos) return std::nullopt;
  TrustedIssuer trusted;
  trusted.issuer = text.substr(equals + 1);
  if (trusted.issuer.empty() || !parse_account_kind(text.substr(0, equals), trusted.kind)) return std::nullopt;
  return trusted;
}

}  // namespace velmora::identity

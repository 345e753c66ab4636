#pragma once
// What a server trusts: the issuers whose tokens it accepts, each with the
// kind of account it speaks for, the audience (the app's client id) and the
// slack allowed between clocks.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "identity/token_verifier.h"

namespace velmora::identity {

inline constexpr const char* default_audience = "velmora-escoba";

struct TrustedIssuer {
  std::string issuer;  // exactly as in `iss`, e.g. "https://accounts.google.com"
  AccountKind kind = AccountKind::google;
};

struct VerifierSettings {
  std::vector<TrustedIssuer> issuers;
  std::string audience = default_audience;
  std::int64_t clock_skew_seconds = 60;
};

struct KeyCacheSettings {
  std::int64_t max_age_seconds = 3600;     // keys are fetched again after this
  std::int64_t min_refetch_seconds = 30;   // at most one fetch per issuer this often
};

// "google" / "apple".
std::string to_string(AccountKind kind);
bool parse_account_kind(const std::string& text, AccountKind& kind);

}  // namespace velmora::identity

#pragma once
// The two issuers this provider plays: the Google kind at the base address
// and the Apple kind at BASE/apple, each with its own discovery document,
// keys, authorize and token endpoints under its own path.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "identity/token_verifier.h"

namespace velmora::idp {

inline constexpr const char* apple_path = "/apple";

struct Issuer {
  identity::AccountKind kind = identity::AccountKind::google;
  std::string url;     // exactly the `iss` of its tokens
  std::string prefix;  // its path under the base: "" or "/apple"
};

Issuer issuer_of(identity::AccountKind kind, const std::string& base);

// The issuer whose path a request's path lies under, and the rest of the
// path (the endpoint) after the issuer's prefix.
struct Routed {
  Issuer issuer;
  std::string endpoint;
};
Routed route(std::string_view path, const std::string& base);

// The OpenID discovery document of an issuer.
nlohmann::json discovery_document(const Issuer& issuer);

}  // namespace velmora::idp

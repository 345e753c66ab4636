/*
 * Reads a JWKS document into a list of usable public keys and picks from it those that fit a
 * token's kid and key type. An entry that cannot be used is skipped without failing the rest, so
 * parse may succeed with an empty set.
 */
#include "identity/public_key_set.h"

#include <nlohmann/json.hpp>

#include "identity/json_text.h"

namespace velmora::identity {

using json = nlohmann::json;

std::variant<PublicKeySet, std::string> PublicKeySet::parse(std::string_view jwks_json) {
  // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
  const json document = json::parse(jwks_json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::string("key set is not a JSON object");
  auto keys = document.find("keys");
  if (keys == document.end() || !keys->is_array()) return std::string("key set has no \"keys\" array");
  PublicKeySet set;
  for (const auto& entry : *keys) {
    if (!entry.is_object()) continue;
    const std::string use = text_member(entry, "use");
    const std::string kty = text_member(entry, "kty");
    // An entry without use is accepted, since the member is optional.
    if ((!use.empty() && use != "sig") || (kty != "RSA" && kty != "EC")) continue;
    if (entry.contains("d")) continue;  // a published private key is a mistake, not a key
    if (auto key = key_from_jwk(entry)) set.keys_.push_back({text_member(entry, "kid"), kty, std::move(key)});
  }
  return set;
}

std::vector<PublicKey> PublicKeySet::candidates(const std::string& kid, const std::string& kty) const {
  std::vector<PublicKey> found;
  // Several keys can come back, even for one kid, as duplicates are not removed.
  for (const auto& key : keys_)
    if (key.kty == kty && (kid.empty() || key.kid == kid)) found.push_back(key);
  return found;
}

bool PublicKeySet::has(const std::string& kid) const {
  for (const auto& key : keys_)
    if (key.kid == kid) return true;
  return false;
}

}  // namespace velmora::identity

/*
 * Reads a JWKS document into a list of usable public keys and picks from it by key id and type.
 * parse fails only when the document as a whole has the wrong shape; an entry it cannot use is
 * skipped, so one odd key does not cost the issuer its others. An empty result is therefore a
 * valid set, and callers must be ready for candidates to return nothing.
 */
#include "identity/public_key_set.h"

#include <cjose/cjose.h>
#include <nlohmann/json.hpp>

namespace velmora::identity {

using json = nlohmann::json;

namespace {

// Hands the single entry back to cjose as JSON text. The custom deleter releases the key when the
// last copy goes, so copies of a PublicKey share one cjose handle.
std::shared_ptr<_cjose_jwk_int> import_key(const json& entry) {
  const std::string text = entry.dump();
  cjose_err err;
  cjose_jwk_t* jwk = cjose_jwk_import(text.data(), text.size(), &err);
  if (!jwk) return nullptr;
  return std::shared_ptr<_cjose_jwk_int>(jwk, [](cjose_jwk_t* k) { cjose_jwk_release(k); });
}

std::string text_field(const json& entry, const char* name) {
  auto found = entry.find(name);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::variant<PublicKeySet, std::string> PublicKeySet::parse(std::string_view jwks_json) {
  const json document = json::parse(jwks_json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::string("key set is not a JSON object");
  auto keys = document.find("keys");
  if (keys == document.end() || !keys->is_array()) return std::string("key set has no \"keys\" array");
  PublicKeySet set;
  for (const auto& entry : *keys) {
    if (!entry.is_object()) continue;
    const std::string use = text_field(entry, "use");
    const std::string kty = text_field(entry, "kty");
    // An absent use is accepted, since the field is optional; any value other than sig drops the
    // key.
    if ((!use.empty() && use != "sig") || (kty != "RSA" && kty != "EC")) continue;
    if (entry.contains("d")) continue;  // a published private key is a mistake, not a key
    if (auto jwk = import_key(entry)) set.keys_.push_back({text_field(entry, "kid"), kty, std::move(jwk)});
  }
  return set;
}

// Returns copies, so the result stays usable after the cache replaces its set.
std::vector<PublicKey> PublicKeySet::candidates(const std::string& kid, const std::string& kty) const {
  std::vector<PublicKey> found;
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

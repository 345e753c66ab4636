#pragma once
// An issuer's published keys, read from its JWKS document. Keys that are
// not for signatures or that do not make an RSA or P-256 key are left out.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "identity/jwk.h"

namespace velmora::identity {

struct PublicKey {
  std::string kid;  // may be empty
  std::string kty;  // "RSA" or "EC"
  KeyHandle key;
};

class PublicKeySet {
 public:
  // The set, or why the document is not a JWKS.
  static std::variant<PublicKeySet, std::string> parse(std::string_view jwks_json);

  // Keys that may check a signature of this kty: the one with the kid, or
  // every one of the kty when the token names no kid.
  std::vector<PublicKey> candidates(const std::string& kid, const std::string& kty) const;
  bool has(const std::string& kid) const;
  std::size_t size() const { return keys_.size(); }

 private:
  std::vector<PublicKey> keys_;
};

}  // namespace velmora::identity

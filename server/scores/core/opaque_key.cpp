/*
 * Turns a player's account kind and key into a short pseudonym with a keyed hash. The algorithm is
 * fetched once per OpaqueKeys, and each Hasher sets the secret once, then restarts its context for
 * every player. A Hasher holds running state, so two threads must not share one.
 */
#include "server/scores/core/opaque_key.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

namespace velmora::scores {

OpaqueKeys::OpaqueKeys(std::string secret)
    : secret_(std::move(secret)), mac_(EVP_MAC_fetch(nullptr, "HMAC", nullptr)) {}

OpaqueKeys::~OpaqueKeys() { EVP_MAC_free(mac_); }

OpaqueKeys::Hasher::Hasher(const OpaqueKeys& keys) : context_(EVP_MAC_CTX_new(keys.mac_)) {
  char digest[] = "SHA256";
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_END};
  EVP_MAC_init(context_, reinterpret_cast<const unsigned char*>(keys.secret_.data()),
               keys.secret_.size(), params);
}

OpaqueKeys::Hasher::~Hasher() { EVP_MAC_CTX_free(context_); }

std::string OpaqueKeys::Hasher::of(const PlayerKey& player) {
  // Keeps the same key under the two account kinds from giving the same hash input.
  const std::string_view prefix = player.account == AccountKind::apple ? "apple:" : "google:";
  unsigned char digest[EVP_MAX_MD_SIZE];
  std::size_t length = 0;
  // Initialising again without a key keeps the key already set.
  EVP_MAC_init(context_, nullptr, 0, nullptr);
  EVP_MAC_update(context_, reinterpret_cast<const unsigned char*>(prefix.data()), prefix.size());
  EVP_MAC_update(context_, reinterpret_cast<const unsigned char*>(player.key.data()),
                 player.key.size());
  EVP_MAC_final(context_, digest, &length, sizeof digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "anon-";
  // Twelve bytes of the digest give 24 hex digits; a byte 0xAF becomes "af".
  for (std::size_t i = 0; i < 12 && i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace velmora::scores

/*
 * Derives a player's opaque key from an HMAC-SHA256 under the server's secret.
 */
#include "server/scores/opaque_key.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace velmora::scores {

std::string OpaqueKeys::of(const PlayerKey& player) const {
  // The prefix separates the account kinds, so the same key text under Apple and Google gives
  // different results.
  std::string message = player.account == AccountKind::apple ? "apple:" : "google:";
  message += player.key;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "anon-";
  // Changing this cut changes the opaque key of each player, as a new secret would.
  for (unsigned int i = 0; i < 12 && i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace velmora::scores

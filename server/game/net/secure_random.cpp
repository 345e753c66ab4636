#include "server/game/net/secure_random.h"

#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>

namespace velmora::server::game {

void SecureRandom::refill() {
  if (RAND_bytes(reinterpret_cast<unsigned char*>(pool_.data()), sizeof pool_) != 1) {
    // Dealing from a weak source would be silently unfair; stop loudly instead.
    std::fputs("escoba-server: the system's random generator failed\n", stderr);
    std::abort();
  }
  next_ = 0;
}

double SecureRandom::draw() {
  if (next_ == pool_.size()) refill();
  return static_cast<double>(pool_[next_++] >> 11) * 0x1.0p-53;
}

}  // namespace velmora::server::game

/*
 * Refuses an empty hand, then lets `random_index` pick one of its positions.
 */
#include "ai/sustituto.h"

namespace escoba {

int eligeposibilidadm(const mano_cartas& mano, random_source& rnd) {
  if (mano.empty()) fail_fast("eligeposibilidadm: empty hand");
  return random_index(rnd, static_cast<int>(mano.size()));
}

}  // namespace escoba

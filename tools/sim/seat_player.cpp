/*
 * Turns a policy into the player object for a seat, owned by the caller; the two computer policies
 * share one class and differ in strength.
 */
#include "seat_player.h"

#include "computer_player.h"
#include "random_player.h"

namespace escoba::sim {

std::unique_ptr<seat_player> make_seat_player(Policy policy) {
  switch (policy) {
    case Policy::facil: return std::make_unique<computer_player>(fuerza::facil);
    case Policy::dificil: return std::make_unique<computer_player>(fuerza::dificil);
    case Policy::random: return std::make_unique<random_player>();
  }
  return std::make_unique<random_player>();
}

}  // namespace escoba::sim

#include "computer_player.h"

#include "ai/juegapc.h"
#include "ai/reclamacion.h"

namespace escoba::sim {

namespace {

// Puts a seat's strength into the settings for the length of one choice.
class strength_scope {
 public:
  strength_scope(partida& p, fuerza f) : p_(p), saved_(p.ajustes.tipounjugador) {
    p_.ajustes.tipounjugador = f;
  }
  ~strength_scope() { p_.ajustes.tipounjugador = saved_; }
  strength_scope(const strength_scope&) = delete;
  strength_scope& operator=(const strength_scope&) = delete;

 private:
  partida& p_;
  fuerza saved_;
};

}  // namespace

jugada computer_player::move(partida& p, random_source& rnd) {
  strength_scope scope(p, strength_);
  return juegapc(p, rnd);
}

posiciones_mesa computer_player::claim(partida& p, random_source& rnd) {
  strength_scope scope(p, strength_);
  return reclamacionpc(p, rnd, missed_).value_or(0);
}

}  // namespace escoba::sim

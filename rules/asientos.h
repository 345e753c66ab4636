#pragma once
// Seats 1..4 (1 bottom, 2 right, 3 top, 4 left); a 2-seat game uses seats 1
// and 3. Turn order, the postre of a mano, and who claims a renuncio against
// whom: always the next seat in turn order.

namespace escoba {

// Seat after `turno`: 4 seats 1->2->3->4->1 (anything above 3 goes to 1);
// 2 seats 1->3 and anything else -> 1.
constexpr int siguienteasiento(int numjugadores, int turno) {
  if (numjugadores == 4) return turno > 3 ? 1 : turno + 1;
  return turno == 1 ? 3 : 1;
}

// The seat that receives cards last and plays last when `mano` is mano.
constexpr int calculapostre(int numjugadores, int mano) {
  if (numjugadores == 4) return mano == 1 ? 4 : mano - 1;
  return mano == 1 ? 3 : 1;
}

// Whether seat s takes part in a game of `numjugadores` seats.
constexpr bool asientoenjuego(int numjugadores, int s) {
  if (numjugadores == 4) return s >= 1 && s <= 4;
  return s == 1 || s == 3;
}

// The seat that may claim a renuncio against seat `fallo`.
constexpr int reclamante(int numjugadores, int fallo) {
  return siguienteasiento(numjugadores, fallo);
}

}  // namespace escoba

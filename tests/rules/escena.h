#pragma once
// Builds a game state in the middle of a deal from card numbers, for tests:
// hands, table and how many cards stay in the deck (the unused cards, in
// order). Card n is suit (n - 1) / 10 and rank (n - 1) % 10 + 1, so 7 is the
// seven of oros and 17 the seven of copas.

#include <array>
#include <vector>

#include "rules/partida.h"
#include "rules/posibilidades.h"

namespace escoba::prueba {

struct escena {
  unsigned numjugadores = 2;
  fuerza tipounjugador = fuerza::dificil;
  int turno = 1;
  int mano = 1;
  std::array<std::vector<int>, 4> manos;  // seats 1..4
  std::vector<int> mesa;
  int enbaraja = 0;  // cards left in the deck, -1 for every unused card
};

partida monta(const escena& e);

// A capture record from card numbers: the hand card, then the table cards.
posibles registro(std::vector<int> cartas);

// Table positions as a set.
posiciones_mesa posiciones(std::initializer_list<int> indices);

// Card numbers of a list of cards.
template <class Lista>
std::vector<int> numeros(const Lista& l) {
  std::vector<int> v;
  for (const cartas& c : l) v.push_back(c.valortotal);
  return v;
}

}  // namespace escoba::prueba

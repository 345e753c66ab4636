/*
 * Checks how cartasamonton moves chosen table cards to the pile of a seat. Each case names a table
 * and a set of positions; monta builds the state, and the cards returned, their indices, the
 * remaining table and the pile are compared with the case.
 */
#include <gtest/gtest.h>

#include "rules/amonton.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::numeros;
using prueba::posiciones;

struct caso_amonton {
  const char* nombre;
  std::vector<int> mesa;
  posiciones_mesa tomar;
  std::vector<int> tomadas;           // table order
  std::vector<std::uint8_t> selecc;   // descending
  std::vector<int> queda;             // the others, in their order
};

// Removing the highest index first keeps the lower indices valid. From 11 to 16 with positions 1,
// 3 and 5, selecc is 5, 3, 1 and the pile gets 16, 14, 12, while tomadas lists 12, 14, 16.
TEST(Amonton, TakenCardsLeaveHighestIndexFirstAndTheOthersKeepTheirOrder) {
  const caso_amonton casos[] = {
      {"la primera", {1, 2, 3}, posiciones({0}), {1}, {0}, {2, 3}},
      {"la ultima", {1, 2, 3}, posiciones({2}), {3}, {2}, {1, 2}},
      {"salteadas", {11, 12, 13, 14, 15, 16}, posiciones({1, 3, 5}), {12, 14, 16}, {5, 3, 1},
       {11, 13, 15}},
      {"juntas en medio", {11, 12, 13, 14, 15}, posiciones({1, 2, 3}), {12, 13, 14}, {3, 2, 1},
       {11, 15}},
      {"toda la mesa", {21, 22, 23, 24}, posiciones({0, 1, 2, 3}), {21, 22, 23, 24},
       {3, 2, 1, 0}, {}},
      {"nueve cartas de una mesa de doce",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, posiciones({0, 2, 3, 5, 6, 8, 9, 10, 11}),
       {1, 3, 4, 6, 7, 9, 10, 11, 12}, {11, 10, 9, 8, 6, 5, 3, 2, 0}, {2, 5, 8}},
  };
  for (const caso_amonton& c : casos) {
    prueba::escena e;
    e.mesa = c.mesa;
    partida p = prueba::monta(e);
    const cartas_movidas m = cartasamonton(p, 3, c.tomar);
    EXPECT_EQ(numeros(m.tomadas), c.tomadas) << c.nombre;
    EXPECT_EQ(std::vector<std::uint8_t>(m.selecc.begin(), m.selecc.end()), c.selecc) << c.nombre;
    EXPECT_EQ(numeros(p.cartaspuestas), c.queda) << c.nombre;
    // The pile receives them in the order they leave the table.
    std::vector<int> pila;
    // The indices refer to the table before the move, hence c.mesa and not p.cartaspuestas.
    for (std::uint8_t i : m.selecc) pila.push_back(c.mesa[i]);
    EXPECT_EQ(numeros(p.cartasganadas[2]), pila) << c.nombre;
    EXPECT_TRUE(p.cartasganadas[0].empty()) << c.nombre;
  }
}

}  // namespace
}  // namespace escoba

/*
 * Checks that eligeposibilidadm turns one draw in [0, 1) into a hand index, each card having an
 * equal share of the range.
 */
#include <gtest/gtest.h>

#include "ai/sustituto.h"

namespace escoba {
namespace {

TEST(Sustituto, UniformPickOfAnyHandCard) {
  struct caso {
    int enmano;
    double r;
    int esperado;
  };
  // The index is the draw times the hand size, rounded down: 0.34 * 3 = 1.02 gives 1.
  const caso casos[] = {{1, 0.99, 0}, {3, 0.0, 0}, {3, 0.34, 1}, {3, 0.999, 2}, {2, 0.5, 1}};
  for (const caso& c : casos) {
    mano_cartas mano;
    for (int i = 0; i < c.enmano; ++i) mano.push_back(cartas(8 + i));  // 8, 9, 10 of oros
    scripted_random rnd({c.r});
    EXPECT_EQ(eligeposibilidadm(mano, rnd), c.esperado);
  }
}

}  // namespace
}  // namespace escoba

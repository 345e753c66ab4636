#include <gtest/gtest.h>

#include <set>

#include "rules/baraja.h"

namespace escoba {
namespace {

TEST(Baraja, FortyDrawsEmptyTheDeckOnceEach) {
  seeded_random rnd(12345);
  baraja b;
  llenabaraja(b);
  std::set<int> vistas;
  for (int i = 0; i < 40; ++i) vistas.insert(sacacarta(b, rnd).valortotal);
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(vistas.size(), 40u);
  EXPECT_EQ(*vistas.begin(), 1);
  EXPECT_EQ(*vistas.rbegin(), 40);
}

TEST(Baraja, EachDrawTakesTheCardAtFloorOfRTimesLength) {
  // Draw 0.0 takes the first card, 0.999 the last, 0.5 the middle of what is left.
  scripted_random rnd({0.0, 0.999, 0.5});
  baraja b;
  llenabaraja(b);
  EXPECT_EQ(sacacarta(b, rnd).valortotal, 1);   // index 0 of 40
  EXPECT_EQ(sacacarta(b, rnd).valortotal, 40);  // index 38 of 39
  EXPECT_EQ(sacacarta(b, rnd).valortotal, 21);  // index 19 of 38: cards 2..39
  EXPECT_EQ(b.size(), 37u);
}

TEST(RandomSource, ScriptedSourceAbortsWhenExhausted) {
  scripted_random rnd({0.25});
  EXPECT_EQ(rnd.draw(), 0.25);
  EXPECT_DEATH(rnd.draw(), "only 1 scripted");
}

TEST(RandomSource, SeededDrawsStayInTheUnitInterval) {
  seeded_random rnd(7);
  for (int i = 0; i < 1000; ++i) {
    const double r = rnd.draw();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace escoba

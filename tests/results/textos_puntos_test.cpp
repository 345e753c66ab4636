// The percentage, kind texts, positions and page arithmetic of the result
// screen and the rankings.
#include <gtest/gtest.h>

#include "accounts/rankings/ranking_page.h"
#include "accounts/textos_puntos.h"

namespace velmora::accounts {
namespace {

using escoba::fuerza;
using escoba::modo;

// Digits past the hundredths are cut, not rounded: 2 of 3 gives 66,66. 57 of 100 guards against
// binary fractions, since 0.57 * 100 falls just under 57 in a double and would be cut to 56,99.
// 101 of 10000 needs the zero in 1,01, 0 of 0 must not divide, and the largest 32-bit counts
// overflow if they are scaled in 32 bits.
TEST(Porcentaje, HundredthsTruncatedWithAComma) {
  struct Caso {
    std::uint64_t a, b;
    const char* texto;
  } casos[] = {
      {1, 3, "33,33 %"},   {1, 2, "50,00 %"},   {0, 5, "0,00 %"},     {1, 16, "6,25 %"},
      {3, 3, "100,00 %"},  {57, 100, "57,00 %"}, {101, 10000, "1,01 %"}, {2, 3, "66,66 %"},
      {0, 0, "0,00 %"},    {4294967295u, 4294967295u, "100,00 %"},
  };
  for (const Caso& c : casos) EXPECT_EQ(porcentaje(c.a, c.b), c.texto) << c.a << " of " << c.b;
}

// The two texts put the strength and the number of seats in opposite order. Online games have one
// text, whatever strength comes with the kind.
TEST(TextosTipo, ResultScreenAndListTitlesPerKind) {
  struct Caso {
    modo m;
    fuerza f;
    const char* tipopartida;
    const char* titulo;
  } casos[] = {
      {modo::facil, fuerza::facil, "INDIVIDUAL 2 JUG FACIL", "INDIVIDUAL FACIL 2 JUG"},
      {modo::facil, fuerza::dificil, "INDIVIDUAL 2 JUG DIFICIL", "INDIVIDUAL DIFICIL 2 JUG"},
      {modo::medio, fuerza::facil, "INDIVIDUAL 4 JUG FACIL", "INDIVIDUAL FACIL 4 JUG"},
      {modo::medio, fuerza::dificil, "INDIVIDUAL 4 JUG DIFICIL", "INDIVIDUAL DIFICIL 4 JUG"},
      {modo::multi, fuerza::facil, "MULTIJUGADOR", "MULTIJUGADOR"},
      {modo::multi, fuerza::dificil, "MULTIJUGADOR", "MULTIJUGADOR"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(texto_tipopartida({c.m, c.f}), c.tipopartida);
    EXPECT_EQ(titulo_lista({c.m, c.f}), c.titulo);
  }
}

// Positions count from 1, so 0 is treated like a missing position.
TEST(TextosTipo, PositionOrNoLevel) {
  EXPECT_EQ(texto_posicion(7), "nº 7");
  EXPECT_EQ(texto_posicion(std::nullopt), "sin nivel");
  EXPECT_EQ(texto_posicion(0), "sin nivel");
}

// The first row is counted from 0 and the label from 1. For 101 players, page 3 starts at (3 - 1)
// * 50 = 100 and has 101 - 100 = 1 row, labelled 101 - 101. A full last page opens no further one:
// 100 players make 2 pages. With no players there are 0 pages, and page 1 is still accepted.
TEST(Paginas, FiftyPlayersAPage) {
  struct Caso {
    std::uint64_t jugadores, pagina, paginas, primera, filas;
    const char* numpant;
  } casos[] = {
      {0, 1, 0, 0, 0, "0 - 0"},        {1, 1, 1, 0, 1, "1 - 1"},
      {50, 1, 1, 0, 50, "1 - 50"},     {51, 1, 2, 0, 50, "1 - 50"},
      {51, 2, 2, 50, 1, "51 - 51"},    {100, 2, 2, 50, 50, "51 - 100"},
      {101, 3, 3, 100, 1, "101 - 101"}, {100000, 2000, 2000, 99950, 50, "99951 - 100000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.jugadores << " players, page " << c.pagina);
    EXPECT_EQ(numpantallas(c.jugadores), c.paginas);
    RankingPage p = ranking_page(c.pagina, c.jugadores);
    EXPECT_EQ(p.first, c.primera);
    EXPECT_EQ(p.rows, c.filas);
    EXPECT_EQ(p.numpant, c.numpant);
  }
}

}  // namespace
}  // namespace velmora::accounts

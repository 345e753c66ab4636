/*
 * Feeds final totals to muestratabladef and checks whether the game ends, who wins and which
 * message is shown. A row becomes a new game through prueba::monta, and its totals, phase and
 * failure count are then overwritten, so rows do not affect one another. In the rows a game ends
 * as soon as some total reaches 20, and the winners are the seats that share the highest total.
 * With two players the seats in use are 1 and 3, so the second and fourth totals stay 0.
 */
#include <gtest/gtest.h>

#include "rules/fin_partida.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

struct caso_final {
  unsigned numjugadores;
  std::array<int, 4> totales;
  bool terminada;
  // True in the rows where seat 1 wins alone. A tie that includes seat 1, such as 21 to 21,
  // expects false.
  bool hasganado;
  std::vector<int> ganadores;
  // With two players seat 3 is announced as JUGADOR 2, while with four the seat number is used as
  // it is. A tie of everybody in play has a message without names.
  const char* mensaje;
};

TEST(FinPartida, WinnerAndTieMessages) {
  const caso_final casos[] = {
      {2, {19, 0, 20, 0}, true, false, {3}, "HA GANADO EL JUGADOR 2"},
      {2, {20, 0, 19, 0}, true, true, {1}, "ENHORABUENA. HAS GANADO!!"},
      {2, {23, 0, 21, 0}, true, true, {1}, "ENHORABUENA. HAS GANADO!!"},
      {2, {21, 0, 23, 0}, true, false, {3}, "HA GANADO EL JUGADOR 2"},
      {2, {21, 0, 21, 0}, true, false, {1, 3}, "HA HABIDO UN EMPATE!!"},
      {2, {19, 0, 18, 0}, false, false, {}, ""},
      {4, {22, 15, 22, 10}, true, false, {1, 3}, "HAN EMPATADO LOS JUGADORES 1 Y 3"},
      {4, {5, 20, 3, 20}, true, false, {2, 4}, "HAN EMPATADO LOS JUGADORES 2 Y 4"},
      {4, {21, 21, 21, 5}, true, false, {1, 2, 3}, "HAN EMPATADO LOS JUGADORES 1 Y 2 Y 3"},
      {4, {20, 20, 20, 20}, true, false, {1, 2, 3, 4}, "HA HABIDO UN EMPATE!!"},
      {4, {18, 17, 19, 12}, false, false, {}, ""},
      {4, {20, 25, 3, 1}, true, false, {2}, "HA GANADO EL JUGADOR 2"},
      {4, {1, 3, 19, 22}, true, false, {4}, "HA GANADO EL JUGADOR 4"},
      {4, {12, 3, 24, 22}, true, false, {3}, "HA GANADO EL JUGADOR 3"},
      {4, {30, 3, 24, 22}, true, true, {1}, "ENHORABUENA. HAS GANADO!!"},
      // The top two decide, whatever the seats below them do.
      {4, {25, 21, 21, 3}, true, true, {1}, "ENHORABUENA. HAS GANADO!!"},
      {4, {3, 21, 21, 21}, true, false, {2, 3, 4}, "HAN EMPATADO LOS JUGADORES 2 Y 3 Y 4"},
      {4, {20, 3, 5, 20}, true, false, {1, 4}, "HAN EMPATADO LOS JUGADORES 1 Y 4"},
      {4, {22, 22, 9, 9}, true, false, {1, 2}, "HAN EMPATADO LOS JUGADORES 1 Y 2"},
      {4, {21, 2, 21, 21}, true, false, {1, 3, 4}, "HAN EMPATADO LOS JUGADORES 1 Y 3 Y 4"},
      // Exactly the game total ends it; one short does not.
      {4, {20, 0, 0, 0}, true, true, {1}, "ENHORABUENA. HAS GANADO!!"},
      {4, {19, 19, 19, 19}, false, false, {}, ""},
      {2, {0, 0, 20, 0}, true, false, {3}, "HA GANADO EL JUGADOR 2"},
      {2, {22, 0, 20, 0}, true, true, {1}, "ENHORABUENA. HAS GANADO!!"},
      {2, {19, 0, 19, 0}, false, false, {}, ""},
  };
  for (const caso_final& c : casos) {
    prueba::escena e;
    e.numjugadores = c.numjugadores;
    partida p = prueba::monta(e);
    p.puntuacionestot = c.totales;
    // Starting from fin_baza lets the phase check below tell a finished game, which moves to
    // terminada, from one that goes on and keeps its phase.
    p.estado = fase::fin_baza;
    // A count other than 0 makes the reset visible, and it is expected for unfinished games too.
    p.numerofallos = 1;
    const resultado_partida r = muestratabladef(p);
    const std::string caso = std::to_string(c.totales[0]) + "," + std::to_string(c.totales[1]) +
                             "," + std::to_string(c.totales[2]) + "," +
                             std::to_string(c.totales[3]);
    EXPECT_EQ(r.terminada, c.terminada) << caso;
    EXPECT_EQ(r.mensaje, c.mensaje) << caso;
    EXPECT_EQ(std::vector<int>(r.ganadores.begin(), r.ganadores.end()), c.ganadores) << caso;
    EXPECT_EQ(r.empate, c.ganadores.size() > 1) << caso;
    EXPECT_EQ(p.hasganado, c.hasganado) << caso;
    EXPECT_EQ(p.estado, c.terminada ? fase::terminada : fase::fin_baza) << caso;
    EXPECT_EQ(p.numerofallos, 0) << caso;
  }
}

}  // namespace
}  // namespace escoba

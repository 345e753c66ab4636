#pragma once
// Opening escobas, checked right after the four opening cards land: a table
// of 15 is one escoba for the postre; a table of 30 whose first card makes 15
// with another is two (the first card with its last partner, then the other
// two). Any other table stays for the mano.

#include <array>

#include "rules/fixed_vector.h"
#include "rules/partida.h"

namespace escoba {

enum class tipo_apertura { ninguna, una, dos };

struct resultado_apertura {
  tipo_apertura tipo = tipo_apertura::ninguna;
  const char* banner = nullptr;  // "ESCOBA DE MANO!!", "DOS ESCOBAS DE MANO!!" or none
  int asiento = 0;               // the postre, who takes them
  int numescobas = 0;
  // Per escoba, in the order taken: its cards in table order, and their table
  // indexes at that moment, descending (the order they leave the table).
  std::array<fixed_vector<cartas, 4>, 2> tomadas;
  std::array<fixed_vector<std::uint8_t, 4>, 2> selecc;
};

// Takes the opening escobas, if any, into the postre's pile, and the turns
// begin (`estado` becomes `juego`).
resultado_apertura comprescinicial(partida& p);

}  // namespace escoba

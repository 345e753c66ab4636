#pragma once
// Capture search. `calculaposibilidades` lists, from the table alone, every
// group of table cards whose values add up to less than 15, by size, in the
// lists combinacion1..combinacion9 (flat: list k holds its groups one after
// the other, k table indexes each, strictly increasing, groups in
// lexicographic order). `rellenaposibilidades` then tries every card of a hand
// against every group and records each one that makes exactly 15.
// `posibilidades` is ordered by size, then hand order, then group order.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/carta.h"
#include "rules/mesa.h"

namespace escoba {

// One capture open to the seat to play.
struct posibles {
  std::array<cartas, 9> cartaspos{};  // [0] the hand card, [1..numcartas] the table cards
  std::uint8_t numcartas = 0;         // table cards taken, 1..8
  std::uint8_t indicemano = 0;        // position of the hand card in its hand
  posiciones_mesa mesa = 0;           // table positions of the cards taken

  int oros() const;                    // coins among all its cards, hand card included
  int sietes() const;                  // sevens among all its cards
  bool tiene_siete_de_oros() const;
};

// The lists combinacion1..combinacion9 and the value sum of each group.
class combinaciones {
 public:
  static constexpr int kMaxGrupo = 9;
  // combinacion(k) is the list combinacionk, k = 1..9.
  const std::vector<std::uint8_t>& combinacion(int k) const { return listas_[k]; }
  // Number of groups in list k, and the table index j of group g.
  int grupos(int k) const { return static_cast<int>(listas_[k].size()) / k; }
  int indice(int k, int g, int j) const { return listas_[k][g * k + j]; }
  int suma(int k, int g) const { return sumas_[k][g]; }

  friend void calculaposibilidades(const lista_cartas& cartaspuestas, combinaciones& out);

 private:
  std::array<std::vector<std::uint8_t>, kMaxGrupo + 1> listas_;
  std::array<std::vector<std::uint8_t>, kMaxGrupo + 1> sumas_;
};

// Rebuilds the combination lists for this table (capacity is kept, so a reused
// object does not allocate once warm).
void calculaposibilidades(const lista_cartas& cartaspuestas, combinaciones& out);

// Rebuilds `posibilidades` for `mano` on the table the lists were built from.
void rellenaposibilidades(const mano_cartas& mano, const lista_cartas& cartaspuestas,
                          const combinaciones& combis, std::vector<posibles>& posibilidades);

}  // namespace escoba

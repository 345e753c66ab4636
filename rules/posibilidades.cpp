/*
 * Finds captures in two passes. The table is first expanded into groups of card indexes summing
 * below 15, each size grown from the one before; then each hand card is matched against the stored
 * sums. The groups depend on the table alone, so they must be rebuilt after the table changes and
 * before the second pass turns their indexes back into cards.
 */
#include "rules/posibilidades.h"

namespace escoba {

int posibles::oros() const {
  int n = 0;
  // The bound is inclusive: slot 0 is the hand card and slots 1 to numcartas are the table cards.
  for (int i = 0; i <= numcartas; ++i) n += cartaspos[i].es_oro();
  return n;
}

int posibles::sietes() const {
  int n = 0;
  for (int i = 0; i <= numcartas; ++i) n += cartaspos[i].es_siete();
  return n;
}

bool posibles::tiene_siete_de_oros() const {
  for (int i = 0; i <= numcartas; ++i)
    if (cartaspos[i].es_siete_de_oros()) return true;
  return false;
}

namespace {

// Appends to list k every group of list k-1 extended by a later table index
// that keeps the sum below 15; extending in order keeps lexicographic order.
void extiende(const lista_cartas& t, const std::vector<std::uint8_t>& prev,
              const std::vector<std::uint8_t>& prevsum, int k, std::vector<std::uint8_t>& out,
              std::vector<std::uint8_t>& outsum) {
  const int n = static_cast<int>(t.size());
  // A group in the previous list takes k - 1 entries, so for k = 3 a list of 8 entries holds 4
  // groups.
  const int groups = static_cast<int>(prev.size()) / (k - 1);
  for (int g = 0; g < groups; ++g) {
    const std::uint8_t* grupo = &prev[g * (k - 1)];
    const int s = prevsum[g];
    // Starting after the group's last index means the same set of cards is never listed twice in
    // another order.
    for (int j = grupo[k - 2] + 1; j < n; ++j) {
      const int sj = s + t[j].valor;
      // Skips rather than stops, because the table is in order of arrival and a lower card may
      // still follow.
      if (sj >= 15) continue;
      out.insert(out.end(), grupo, grupo + (k - 1));
      out.push_back(static_cast<std::uint8_t>(j));
      outsum.push_back(static_cast<std::uint8_t>(sj));
    }
  }
}

}  // namespace

void calculaposibilidades(const lista_cartas& cartaspuestas, combinaciones& out) {
  for (int k = 1; k <= combinaciones::kMaxGrupo; ++k) {
    out.listas_[k].clear();
    out.sumas_[k].clear();
  }
  const int n = static_cast<int>(cartaspuestas.size());
  for (int i = 0; i < n; ++i) {
    out.listas_[1].push_back(static_cast<std::uint8_t>(i));
    out.sumas_[1].push_back(cartaspuestas[i].valor);
  }
  for (int k = 2; k <= combinaciones::kMaxGrupo; ++k) {
    if (out.listas_[k - 1].empty() || n < k) break;
    extiende(cartaspuestas, out.listas_[k - 1], out.sumas_[k - 1], k, out.listas_[k],
             out.sumas_[k]);
  }
}

void rellenaposibilidades(const mano_cartas& mano, const lista_cartas& cartaspuestas,
                          const combinaciones& combis, std::vector<posibles>& posibilidades) {
  posibilidades.clear();
  if (cartaspuestas.empty()) return;
  // Size stops at 8 because cartaspos has nine slots and the hand card takes one.
  for (int s = 1; s <= 8; ++s) {
    const int groups = combis.grupos(s);
    // Longer groups are grown from shorter ones, so once a size is empty the larger sizes are too.
    if (groups == 0) break;
    for (std::size_t h = 0; h < mano.size(); ++h) {
      // A hand card worth 7 needs a group summing to 8, such as a 5 and a 3.
      const int falta = 15 - mano[h].valor;
      for (int g = 0; g < groups; ++g) {
        if (combis.suma(s, g) != falta) continue;
        posibles r;
        r.cartaspos[0] = mano[h];
        r.numcartas = static_cast<std::uint8_t>(s);
        r.indicemano = static_cast<std::uint8_t>(h);
        for (int j = 0; j < s; ++j) {
          const int idx = combis.indice(s, g, j);
          r.cartaspos[j + 1] = cartaspuestas[idx];
          r.mesa |= bit_mesa(idx);
        }
        posibilidades.push_back(r);
      }
    }
  }
}

}  // namespace escoba

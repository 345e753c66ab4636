/*
 * Checks the search for captures, which runs in two steps. calculaposibilidades lists, by size,
 * the groups of table positions whose values add up to less than 15. rellenaposibilidades then
 * joins those groups with the hand cards and keeps the records that make exactly 15. Fixed tables
 * pin the contents and the order of both results, and random tables compare them with a plain
 * enumeration written here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/baraja.h"
#include "rules/posibilidades.h"
#include "tests/rules/escena.h"

namespace escoba {
namespace {

using prueba::numeros;

// The order of ns matters: a card's place in the list is the position that the groups and the
// table masks refer to.
lista_cartas mesade(const std::vector<int>& ns) {
  lista_cartas t;
  for (int n : ns) t.push_back(cartas(n));
  return t;
}

// The order of the hand matters as well, because records of the same size follow it.
mano_cartas manode(const std::vector<int>& ns) {
  mano_cartas m;
  for (int n : ns) m.push_back(cartas(n));
  return m;
}

// Each record as card numbers: hand card first, then the table cards.
std::vector<std::vector<int>> registros(const std::vector<posibles>& l) {
  std::vector<std::vector<int>> out;
  for (const posibles& r : l) {
    std::vector<int> v;
    // numcartas leaves out the hand card at index 0, so a record holds numcartas + 1 cards and the
    // loop has to include the upper bound.
    for (int i = 0; i <= r.numcartas; ++i) v.push_back(r.cartaspos[i].valortotal);
    out.push_back(v);
  }
  return out;
}

struct caso_busqueda {
  const char* nombre;
  std::vector<int> mesa;
  std::vector<int> mano;
  std::vector<std::vector<int>> esperados;  // in list order
};

// Records are ordered by group size first, then by hand card, then by group. With 2, 13, 25, 34 on
// the table (worth 2, 3, 5, 4) and 6, 18 in hand (worth 6 and 8), the 6 needs 9 and the 18 needs
// 7. The pairs come first: 5+4 for the 6, then 2+5 and 3+4 for the 18. The trio 2+3+4 for the 6
// comes last, although the 6 is the first card of the hand.
TEST(Posibilidades, CaptureListAndItsOrder) {
  const caso_busqueda casos[] = {
      {"mesa vacia", {}, {10, 5, 7}, {}},
      {"una carta: 5 y 10", {5}, {20, 9}, {{20, 5}}},
      {"una carta: 6 y 9, 7 y 8", {6, 7}, {9, 18}, {{9, 6}, {18, 7}}},
      {"5, 5 con un 10: dos registros", {5, 15}, {10}, {{10, 5}, {10, 15}}},
      {"7, 4, 3, 1 con un 7: el par antes que el trio", {17, 4, 13, 21}, {27},
       {{27, 17, 21}, {27, 4, 13, 21}}},
      {"grupo de 15 en la mesa sola no se lista", {10, 5}, {1, 2}, {}},
      {"cuatro unos y cuatro doses con un 3", {1, 11, 21, 31, 2, 12, 22, 32}, {3},
       {{3, 1, 11, 21, 31, 2, 12, 22, 32}}},
      {"dos cartas iguales que barren: primero la anterior", {5}, {10, 20}, {{10, 5}, {20, 5}}},
      {"por tamano, luego por mano", {4, 1, 20}, {10, 15}, {{15, 20}, {10, 4, 1}}},
      {"por tamano, mano y grupo", {2, 13, 25, 34}, {6, 18},
       {{6, 25, 34}, {18, 2, 25}, {18, 13, 34}, {6, 2, 13, 34}}},
      {"escoba de dos cartas: numcartas igual a la mesa", {3, 24}, {8}, {{8, 3, 24}}},
      {"la misma carta en grupos de tamanos distintos", {5, 4, 1, 16}, {10},
       {{10, 5}, {10, 4, 1}}},
  };
  for (const caso_busqueda& c : casos) {
    const lista_cartas t = mesade(c.mesa);
    combinaciones combis;
    std::vector<posibles> l;
    calculaposibilidades(t, combis);
    // Both calls must get the same table, since combis holds positions in t and not cards.
    rellenaposibilidades(manode(c.mano), t, combis, l);
    EXPECT_EQ(registros(l), c.esperados) << c.nombre;
    for (const posibles& r : l) {
      int suma = 0;
      for (int i = 0; i <= r.numcartas; ++i) suma += r.cartaspos[i].valor;
      EXPECT_EQ(suma, 15) << c.nombre;
      // The mask has one bit for each table card taken, so the hand card is in the sum above but
      // not in this count.
      EXPECT_EQ(std::popcount(r.mesa), r.numcartas) << c.nombre;
    }
  }
}

struct caso_listas {
  std::vector<int> mesa;
  std::vector<std::vector<std::uint8_t>> listas;  // combinacion1, 2, ... (later ones empty)
};

// A list is flat: for k = 2, the values 0, 1, 0, 2 mean the pairs (0,1) and (0,2). Cards 17, 4,
// 13, 21 are worth 7, 4, 3, 1, so even the largest trio, 7+4+3 = 14, is listed, while the four
// together reach 15 and are not.
TEST(Posibilidades, CombinationListsAreFlatLexicographicAndBelowFifteen) {
  const caso_listas casos[] = {
      {{}, {}},
      {{9}, {{0}}},
      {{17, 4, 13, 21},
       {{0, 1, 2, 3},
        {0, 1, 0, 2, 0, 3, 1, 2, 1, 3, 2, 3},
        {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3}}},  // all four add up to 15: not listed
      {{10, 5, 4}, {{0, 1, 2}, {0, 2, 1, 2}}},  // 10+5 is 15, left out
  };
  for (const caso_listas& c : casos) {
    combinaciones combis;
    calculaposibilidades(mesade(c.mesa), combis);
    for (int k = 1; k <= 9; ++k) {
      // k counts from 1 and the row's lists from 0. Sizes beyond the row's lists are still
      // checked, and must be empty.
      if (k - 1 < static_cast<int>(c.listas.size())) {
        EXPECT_EQ(combis.combinacion(k), c.listas[k - 1]) << "k=" << k;
      } else {
        EXPECT_TRUE(combis.combinacion(k).empty()) << "k=" << k;
      }
    }
  }
}

TEST(Posibilidades, TheNineLowestCardsNeverMakeAGroupOfNine) {
  // Four 1s, four 2s and a 3 add up to exactly 15: every eight of them stay
  // below, all nine do not.
  combinaciones combis;
  calculaposibilidades(mesade({1, 11, 21, 31, 2, 12, 22, 32, 3}), combis);
  // Leaving out one card at a time gives nine groups, with sums of 12 without the 3, 13 without a
  // 2 and 14 without a 1.
  EXPECT_EQ(combis.grupos(8), 9);
  // The first group in lexicographic order is the one that leaves out position 8, the 3.
  EXPECT_EQ(std::vector<std::uint8_t>(combis.combinacion(8).begin(),
                                      combis.combinacion(8).begin() + 8),
            (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(combis.combinacion(9).empty());
  EXPECT_EQ(combis.grupos(1), 9);
}

TEST(Posibilidades, ReusedListsAreRebuiltFromEmpty) {
  combinaciones combis;
  std::vector<posibles> l;
  calculaposibilidades(mesade({1, 2, 3, 4, 5}), combis);
  rellenaposibilidades(manode({10}), mesade({1, 2, 3, 4, 5}), combis, l);
  // The first table must leave captures behind (a 10 takes the 5, 1+4 or 2+3), or the check for an
  // empty list after the second table would prove nothing.
  ASSERT_FALSE(l.empty());
  calculaposibilidades(mesade({9}), combis);
  rellenaposibilidades(manode({10}), mesade({9}), combis, l);
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(combis.combinacion(1), (std::vector<std::uint8_t>{0}));
  EXPECT_TRUE(combis.combinacion(2).empty());
}

TEST(Posibilidades, OneTableCardCapturesOnlyWithItsComplement) {
  // Every value pair of one table card and one hand card: 5+10, 6+9, 7+8.
  for (int mesa = 1; mesa <= 10; ++mesa) {
    for (int mano = 1; mano <= 10; ++mano) {
      const lista_cartas t = mesade({mesa});
      combinaciones combis;
      std::vector<posibles> l;
      calculaposibilidades(t, combis);
      EXPECT_EQ(combis.combinacion(1), (std::vector<std::uint8_t>{0}));
      for (int k = 2; k <= 9; ++k) EXPECT_TRUE(combis.combinacion(k).empty());
      // Adding 10 keeps the value but moves to cards 11 to 20, so the hand card is never the same
      // card as the one on the table, which is 1 to 10.
      rellenaposibilidades(manode({10 + mano}), t, combis, l);
      EXPECT_EQ(l.size(), mesa + mano == 15 ? 1u : 0u) << mesa << "+" << mano;
    }
  }
}

// Every group of table positions, by size, in lexicographic order.
void gruposordenados(int n, int k, int desde, std::vector<int>& grupo,
                     std::vector<std::vector<int>>& out) {
  if (static_cast<int>(grupo.size()) == k) {
    out.push_back(grupo);
    return;
  }
  // Trying positions in rising order and going on from i + 1 gives each group once, already
  // sorted: for n = 3 and k = 2, it yields 01, 02, 12. If too few positions are left, the loop
  // runs out and adds nothing.
  for (int i = desde; i < n; ++i) {
    grupo.push_back(i);
    gruposordenados(n, k, i + 1, grupo, out);
    // Takes position i back out, so that the next i starts from the same prefix.
    grupo.pop_back();
  }
}

TEST(Posibilidades, ListsMatchEveryGroupOfTheTableInOrder) {
  // Random tables of 0 to 12 cards and 3-card hands against a plain
  // enumeration: lists by size with sums below 15, captures by size, then
  // hand order, then group order.
  for (std::uint64_t semilla = 1; semilla <= 13 * 40; ++semilla) {
    seeded_random rnd(semilla);
    baraja b;
    llenabaraja(b);
    lista_cartas t;
    mano_cartas m;
    const int n = static_cast<int>(semilla % 13);
    for (int i = 0; i < n; ++i) t.push_back(sacacarta(b, rnd));
    for (int i = 0; i < 3; ++i) m.push_back(sacacarta(b, rnd));
    combinaciones combis;
    std::vector<posibles> l;
    calculaposibilidades(t, combis);
    rellenaposibilidades(m, t, combis, l);

    std::vector<std::vector<int>> esperados;
    for (int k = 1; k <= 9; ++k) {
      std::vector<std::vector<int>> todos;
      std::vector<int> grupo;
      gruposordenados(n, k, 0, grupo, todos);
      std::vector<std::uint8_t> lista;
      std::vector<std::vector<int>> grupos;
      for (const auto& g : todos) {
        int suma = 0;
        for (int i : g) suma += t[i].valor;
        // A group that already makes 15 leaves no room for a hand card, which is worth at least 1.
        if (suma >= 15) continue;
        grupos.push_back(g);
        lista.insert(lista.end(), g.begin(), g.end());
      }
      ASSERT_EQ(combis.combinacion(k), lista) << "semilla " << semilla << " k=" << k;
      // Nine table cards add up to at least 15, so their list is empty and skipping the captures
      // here loses none.
      if (k > 8) continue;
      // Hand cards outside, groups inside, and both within the loop over k: this nesting produces
      // the order by size, hand and group.
      for (const cartas& h : m)
        for (const auto& g : grupos) {
          int suma = h.valor;
          for (int i : g) suma += t[i].valor;
          if (suma != 15) continue;
          // The braces make a list with this one card number; parentheses would make a vector of
          // that length.
          std::vector<int> r{h.valortotal};
          for (int i : g) r.push_back(t[i].valortotal);
          esperados.push_back(r);
        }
    }
    ASSERT_EQ(registros(l), esperados) << "semilla " << semilla;
  }
}

}  // namespace
}  // namespace escoba

/*
 * Checks what is derived from a card number: suit, rank, name and picture numbers.
 */
#include <gtest/gtest.h>

#include "rules/carta.h"
#include "rules/carta_imagen.h"
#include "rules/carta_nombre.h"

namespace escoba {
namespace {

struct caso_carta {
  int numero;
  int palo;
  int valor;
  const char* nombre;
};

// Numbers run from 1 to 40 in blocks of ten per suit, so 27 is suit 2, rank 7. Ranks 8, 9 and 10
// are named sota, caballo and rey. A default card has no valid number and gets a placeholder name.
TEST(Carta, SuitRankAndNameFollowFromTheNumber) {
  const caso_carta casos[] = {
      {1, 0, 1, "1 de oros"},      {7, 0, 7, "7 de oros"},       {8, 0, 8, "sota de oros"},
      {10, 0, 10, "rey de oros"},  {11, 1, 1, "1 de copas"},     {19, 1, 9, "caballo de copas"},
      {27, 2, 7, "7 de espadas"},  {40, 3, 10, "rey de bastos"},
  };
  for (const caso_carta& c : casos) {
    const cartas carta(c.numero);
    EXPECT_EQ(carta.palo, c.palo) << c.numero;
    EXPECT_EQ(carta.valor, c.valor) << c.numero;
    EXPECT_EQ(carta.palo * 10 + carta.valor, c.numero);
    EXPECT_EQ(nombrecarta(carta), c.nombre);
  }
  EXPECT_TRUE(cartas(7).es_siete_de_oros());
  EXPECT_FALSE(cartas(17).es_siete_de_oros());
  EXPECT_EQ(nombrecarta(cartas()), "carta ?");
}

// Each style starts 50 pictures after the one before, with its back at 41. Card 7 in style 1 is
// therefore 57, and the back is 91.
TEST(Carta, PictureNumbersByDeckStyle) {
  const int casos[][4] = {
      // style, card, face, back
      {0, 1, 1, 41},
      {0, 40, 40, 41},
      {1, 7, 57, 91},
      {2, 1, 101, 141},
      {2, 40, 140, 141},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(imagencara(c[1], c[0]), c[2]);
    EXPECT_EQ(imagenreverso(c[0]), c[3]);
  }
}

}  // namespace
}  // namespace escoba

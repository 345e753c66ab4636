// The three deck designs: colours of each suit, card paper, frame and index
// look. Design 0 classic, 1 a second classic palette, 2 high contrast with
// large corner indices.
#pragma once

#include <array>
#include <string>

namespace artgen {

enum class Suit { oros = 0, copas = 1, espadas = 2, bastos = 3 };

struct SuitColors {
  std::string main;    // body of the emblem (coin gold, cup red, blade blue, wood)
  std::string light;   // highlight of the gradient
  std::string dark;    // outline
  std::string accent;  // second colour (coin star, cup rim, hilt, leaves)
  std::string ink;     // colour of the corner index and frame line
};

struct DeckStyle {
  int number;
  std::string paper;       // card face
  std::string paperEdge;   // thin outer edge line
  std::array<SuitColors, 4> suits;
  std::string skin, skinLine, hair, outline, cloth, gold, ermine;
  double outlineWidth;     // line width of emblem outlines at scale 1
  bool largeIndices;       // big rank and suit mark in two corners
  bool frameBreaks;        // the frame line broken once per suit number
  double indexHeight;      // height of a corner digit
  double indexStroke;      // stroke width of the digits
};

const DeckStyle& deckStyle(int design);

inline const SuitColors& colorsOf(const DeckStyle& style, Suit suit) {
  return style.suits[static_cast<int>(suit)];
}

}  // namespace artgen

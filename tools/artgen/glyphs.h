// Corner numbers drawn as stroked paths, so they never depend on a font.
// Digits live in a box 16 units high; each has its own width.
#pragma once

#include <string>

namespace artgen {

struct NumberLook {
  double height;       // height of the digits on the card
  double strokeWidth;  // line width on the card
  std::string color;
};

// The printed number (1..7, 10, 11, 12) with the top of its box at y and its
// box centred on x.
std::string numberGlyphs(int printed, double x, double y, const NumberLook& look);

// Width on the card of the number at that look.
double numberWidth(int printed, const NumberLook& look);

}  // namespace artgen

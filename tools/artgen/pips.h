// Where the suit emblems of the number cards 1..7 go. Round and long suits
// have their own arrangements; long ones lean outwards and cross on the 2 and 3.
#pragma once

#include <vector>

#include "tools/artgen/deck_style.h"

namespace artgen {

struct Pip {
  double x, y;    // centre on the card
  double degrees;
  double scale;   // of the emblem's unit box
};

// Arrangement for rank 1..7 in the classic box (x 16..84, y 22..126).
std::vector<Pip> pipLayout(Suit suit, int rank);

// The same arrangement squeezed into the narrower box left free by large
// corner indices.
std::vector<Pip> squeezed(std::vector<Pip> pips, double kx, double ky, double ks);

}  // namespace artgen

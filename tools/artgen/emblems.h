// The four suit emblems drawn in their own unit box. Round suits (oros, copas)
// fit a circle of radius 12 round the origin; long suits (espadas, bastos)
// stand upright in a 14 x 48 box round the origin, point or head up.
#pragma once

#include <string>

#include "tools/artgen/deck_style.h"

namespace artgen {

struct Emblem {
  std::string defs;  // gradients it needs (ids start with the suit name)
  std::string body;  // the drawing, in its unit box
};

// `ornate` adds the finer detail that only shows on the large ace.
Emblem emblem(Suit suit, const DeckStyle& style, bool ornate);

bool isLong(Suit suit);

}  // namespace artgen

// The three court figures drawn as stylised people holding their suit's
// emblem (the definition "e" of the card): sota standing, caballo riding,
// rey robed and crowned. Drawn for the classic frame (x 14..86, y 18..130).
#pragma once

#include <string>

#include "tools/artgen/deck_style.h"

namespace artgen {

std::string figure(int rank, Suit suit, const DeckStyle& style);

}  // namespace artgen

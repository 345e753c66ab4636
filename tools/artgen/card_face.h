// One face of the deck: card paper, frame line, corner indices and either the
// emblems of a number card or the figure of sota, caballo or rey.
#pragma once

#include <string>

#include "tools/artgen/deck_style.h"

namespace artgen {

// rank is the game's 1..10 (8 sota, 9 caballo, 10 rey); the corner shows the
// printed number (10, 11, 12 for the figures).
std::string cardFace(const DeckStyle& style, Suit suit, int rank);

int printedNumber(int rank);

// The rounded card shape every face and back starts from.
std::string cardPaper(const std::string& fill, const std::string& edge);

}  // namespace artgen

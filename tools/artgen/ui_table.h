// The table screen's art: baize, draw pile, seat boxes, score boxes, winner
// box, exit dialog, options panel and the turn indicator.
#pragma once

#include <vector>

#include "tools/artgen/ui_art.h"

namespace artgen::ui {

std::vector<ArtFile> tableArt();

// The framed panels (ui_panels.cpp).
std::vector<ArtFile> panelArt();

}  // namespace artgen::ui

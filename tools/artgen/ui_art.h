// The table and menu art drawn in the same hand as the cards.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct ArtFile {
  std::string name;  // file name under assets/ui/
  std::string text;  // the SVG
};

std::vector<ArtFile> uiArt();

}  // namespace artgen

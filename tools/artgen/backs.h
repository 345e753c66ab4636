// The backs of the three deck designs: a patterned field inside a white
// margin with a centre medallion; each design has its own colours and pattern.
#pragma once

#include <string>

namespace artgen {

struct BackArt {
  std::string defs;  // the field's pattern, id "p"
  std::string body;  // drawn in the card's 100 x 148 box
};

BackArt backArt(int design);

// The back as a whole SVG document.
std::string cardBack(int design);

}  // namespace artgen

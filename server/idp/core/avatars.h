#pragma once
// The few avatar pictures the authorize page offers: a figure on a coloured
// disc, drawn here and served as PNG at /avatars/N.png.

#include <string>
#include <vector>

namespace velmora::idp {

struct Avatar {
  std::string label;  // Spanish, for the page
  std::string png;
};

// Index 0 .. size-1; made once.
const std::vector<Avatar>& avatars();

}  // namespace velmora::idp

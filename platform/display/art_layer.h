#pragma once
// One picture of a clip frame: an art file (SVG or PNG, relative to the asset
// folder) drawn into a rectangle in the clip's local units.
#include <string>
#include <vector>

#include "platform/display/geometry.h"

namespace velmora::platform {

struct ArtLayer {
  std::string file;
  Rect rect;
};

// One numbered frame of a clip: its pictures, bottom first.
struct ClipFrame {
  std::vector<ArtLayer> layers;
};

}  // namespace velmora::platform

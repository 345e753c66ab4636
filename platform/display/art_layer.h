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

  bool operator==(const ArtLayer& o) const {
    return file == o.file && rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
           rect.height == o.rect.height;
  }
};

// One numbered frame of a clip: its pictures, bottom first.
struct ClipFrame {
  std::vector<ArtLayer> layers;

  bool operator==(const ClipFrame& o) const { return layers == o.layers; }
};

}  // namespace velmora::platform

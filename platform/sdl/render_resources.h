#pragma once
// What every SDL output shares: the art rasterizer and the font set. Textures
// belong to each renderer.
#include <filesystem>

#include "platform/sdl/font_set.h"
#include "platform/sdl/svg_rasterizer.h"

namespace velmora::platform::sdl {

struct RenderResources {
  explicit RenderResources(const std::filesystem::path& asset_root)
      : art(asset_root, "cards/placeholder.svg") {}
  SvgRasterizer art;
  FontSet fonts;
};

}  // namespace velmora::platform::sdl

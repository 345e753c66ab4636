#pragma once
// Renders a stage to memory with SDL's software renderer and saves it as PNG:
// no window or display needed. `scale` is output pixels per stage unit.
// As the stage's painter it draws on every frame that changed something.
#include <filesystem>
#include <string>

#include "platform/display/color.h"
#include "platform/display/stage.h"
#include "platform/display/stage_painter.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/texture_cache.h"

namespace velmora::platform::sdl {

class OffscreenRenderer : public StagePainter {
 public:
  OffscreenRenderer(RenderResources& resources, double stage_width, double stage_height, double scale);

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  void set_background(Color color) { background_ = color; }

  void paint(const Stage& stage) override;
  // Paints the stage now and writes the picture; empty on success, else the reason.
  std::string render_to_png(Stage& stage, const std::filesystem::path& file);
  std::string save_png(const std::filesystem::path& file) const;
  SDL_Surface* surface() const { return surface_.get(); }
  const TextureCache& textures() const { return textures_; }

 private:
  double scale_;
  SurfacePtr surface_;
  RendererPtr renderer_;
  TextureCache textures_;
  SdlPainter painter_;
  Color background_ = Color::rgb(0x000000);
  std::string error_;
};

}  // namespace velmora::platform::sdl

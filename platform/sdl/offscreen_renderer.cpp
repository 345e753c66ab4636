/*
 * Paints a stage into a surface in memory that can be saved as a PNG. The constructor builds a
 * chain of surface, software renderer, texture cache and painter; if the surface or renderer is
 * missing, error_ holds the reason and painting does nothing.
 */
#include "platform/sdl/offscreen_renderer.h"

#include <cmath>

#include "platform/sdl/png_writer.h"

namespace velmora::platform::sdl {

namespace {

constexpr std::size_t kTextureBudget = 96u << 20;

SDL_Surface* make_surface(double w, double h, double scale) {
  int pw = static_cast<int>(std::lround(w * scale)), ph = static_cast<int>(std::lround(h * scale));
  // Sizes are judged after rounding to pixels: 800 units at scale 1.5 are 1200 pixels, within the
  // 8192 allowed per side.
  if (pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192) return nullptr;
  return SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// Each member uses the ones declared before it, so the declaration order matters. Destruction runs
// backwards, and textures go before their renderer.
OffscreenRenderer::OffscreenRenderer(RenderResources& resources, double stage_width, double stage_height,
                                     double scale)
    : scale_(scale),
      surface_(make_surface(stage_width, stage_height, scale)),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr),
      textures_(renderer_.get(), kTextureBudget),
      painter_(renderer_.get(), resources.art, resources.fonts, textures_) {
  if (!surface_) error_ = "bad output size";
  else if (!renderer_) error_ = std::string("no software renderer: ") + SDL_GetError();
}

void OffscreenRenderer::paint(const Stage& stage) {
  if (!renderer_) return;
  SDL_Rect clip{0, 0, surface_->w, surface_->h};
  painter_.paint(stage, Affine::scaling(scale_, scale_), clip, background_);
  // Presenting flushes the queued drawing into the surface, which save_png then reads.
  SDL_RenderPresent(renderer_.get());
}

std::string OffscreenRenderer::render_to_png(Stage& stage, const std::filesystem::path& file) {
  if (!renderer_) return error_;
  paint(stage);
  return save_png(file);
}

std::string OffscreenRenderer::save_png(const std::filesystem::path& file) const {
  if (!surface_) return error_;
  return write_png(surface_.get(), file);
}

}  // namespace velmora::platform::sdl

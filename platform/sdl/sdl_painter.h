#pragma once
// Draws a stage's display list with an SDL renderer: art rasterized at the
// size it is shown (cached as textures), text with the app's font, rectangles
// as filled bands. Transforms that only move and scale use plain copies;
// rotations use rotated copies; anything skewed goes through textured triangles.
// On a software renderer a turned card is rasterized already turned (cached by
// angle), because turning pixels there costs more than the rest of the frame.
#include <SDL.h>

#include "platform/display/clip.h"
#include "platform/display/color.h"
#include "platform/display/geometry.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/svg_rasterizer.h"
#include "platform/sdl/texture_cache.h"

namespace velmora::platform::sdl {

class SdlPainter {
 public:
  SdlPainter(SDL_Renderer* renderer, SvgRasterizer& art, FontSet& fonts, TextureCache& textures);

  // `to_pixels` maps stage units to output pixels; drawing is clipped to `clip`
  // (pixels), which is first filled with `background`.
  void paint(const Stage& stage, const Affine& to_pixels, SDL_Rect clip, Color background);
  // Whether the output beside the clip shows the screen's own background
  // (see backdrop.h), scaled to cover the whole output (the default), or
  // stays as it is.
  void set_fill_outside(bool fill) { fill_outside_ = fill; }
  bool fill_outside() const { return fill_outside_; }

 private:
  void draw_backdrop(const Stage& stage, SDL_Rect clip);
  void draw_node(const DisplayObject& node, const Affine& parent, double alpha);
  void draw_masked(const DisplayObject& node, const Affine& m, double alpha);
  void draw_clip(const Clip& clip, const Affine& m, double alpha);
  void draw_turned(const ArtLayer& layer, int w, int h, double degrees, const Affine& m, double alpha);
  void draw_text(const TextField& field, const Affine& m, double alpha);
  void draw_rectangle(const RectangleShape& rect, const Affine& m, double alpha);
  void draw_texture(SDL_Texture* texture, const Rect& local, const Affine& m, double alpha);
  void fill_quad(const Rect& local, const Affine& m, Color color, double alpha);

  SDL_Renderer* renderer_;
  SvgRasterizer& art_;
  FontSet& fonts_;
  TextureCache& textures_;
  bool software_ = false;
  bool fill_outside_ = true;
};

}  // namespace velmora::platform::sdl

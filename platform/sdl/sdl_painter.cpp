/*
 * Draws a stage's tree of display objects through an SDL renderer. Each paint fills the clip with
 * the background and walks the tree depth first, multiplying transforms and opacities on the way
 * down. Art and text become textures kept in a shared cache under keys that name their content and
 * size, while rectangles are filled directly. The way a texture is put on screen depends on its
 * transform: upright, turned or skewed. Helpers that change the renderer's clip or blend mode put
 * it back, since later nodes rely on it.
 */
#include "platform/sdl/sdl_painter.h"

#include "platform/display/backdrop.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace velmora::platform::sdl {

namespace {

// Art is rasterized to the whole pixel of its shown height, so that it is
// copied 1:1 (a stretched copy costs a resampling pass and blurs).
constexpr double kRasterStep = 1;

// The longer of the two transformed axes sets the density, so art stretched unevenly has enough
// pixels for its more stretched side: scales 2 and 3 give 3.
double scale_of(const Affine& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

// Mirrored transforms do not count as aligned, since a plain rectangle copy cannot show them.
bool axis_aligned(const Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

bool orthogonal(const Affine& m) {
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  // The dot product is compared with the axis lengths, so the tolerance is the same at every
  // scale.
  return std::abs(m.a * m.c + m.b * m.d) <= 1e-6 * sx * sy;
}

std::uint8_t alpha_byte(double alpha, std::uint8_t base = 255) {
  // The clamp keeps the result within a byte. An alpha of 0.5 on base 255 gives 127.5, rounded to
  // 128; on base 200 it gives 100.
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * base));
}

// Turned art is cached per tenth of a degree: flights turn in a few fixed steps.
constexpr double kTurnStep = 0.1;

// The clockwise angle of a transform that only turns and scales evenly, when
// it is not upright: the turns worth rasterizing ready-made.
std::optional<double> even_turn(const Affine& m) {
  if (axis_aligned(m) || !orthogonal(m) || m.determinant() <= 0) return std::nullopt;
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  if (std::abs(sx - sy) > 1e-6 * sx) return std::nullopt;
  // Rounding lets near angles share a texture: 12.34 degrees becomes 123 steps, or 12.3. A turn
  // that rounds to zero is left to draw_texture, which uses its exact angle.
  double degrees = std::round(std::atan2(m.b, m.a) * 180 / std::numbers::pi / kTurnStep) * kTurnStep;
  return degrees == 0 ? std::nullopt : std::optional<double>(degrees);
}

// Art wholly outside the clip is left out: a small repaint then costs little
// however full the stage is. The margin covers rounding to whole pixels.
bool outside_clip(SDL_Renderer* renderer, const Rect& box) {
  if (!SDL_RenderIsClipEnabled(renderer)) return false;
  SDL_Rect c{};
  SDL_RenderGetClipRect(renderer, &c);
  constexpr double kMargin = 2;
  return box.x + box.width + kMargin < c.x || box.y + box.height + kMargin < c.y || box.x - kMargin > c.x + c.w ||
         box.y - kMargin > c.y + c.h;
}

bool is_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The null check matters because OffscreenRenderer builds its painter even when it got no
  // renderer.
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Vertex vertex(Point p, SDL_Color c, float u, float v) {
  return {{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}};
}

// An opaque texture (copied, not blended) shown with some transparency blends
// for as long as the guard lives.
class BlendWhileTransparent {
 public:
  BlendWhileTransparent(SDL_Texture* texture, std::uint8_t alpha) : texture_(texture) {
    // Starting from blend means that a failed query leaves the texture untouched.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    // The texture lives on in the cache, so its mode is put back, but only if this guard changed
    // it.
    restore_ = alpha < 255 && mode == SDL_BLENDMODE_NONE;
    if (restore_) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~BlendWhileTransparent() {
    if (restore_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  BlendWhileTransparent(const BlendWhileTransparent&) = delete;
  BlendWhileTransparent& operator=(const BlendWhileTransparent&) = delete;

 private:
  SDL_Texture* texture_;
  bool restore_ = false;
};

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SvgRasterizer& art, FontSet& fonts, TextureCache& textures)
    : renderer_(renderer), art_(art), fonts_(fonts), textures_(textures), software_(is_software(renderer)) {}

void SdlPainter::paint(const Stage& stage, const Affine& to_pixels, SDL_Rect clip, Color background) {
  textures_.begin_frame();
  // The backdrop lies outside the clip, so it is drawn before the clip is set. The background then
  // covers the part of it inside.
  if (fill_outside_) draw_backdrop(stage, clip);
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
  // Blending is the state the nodes expect; fill_quad returns to it after each opaque fill.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto& child : stage.children()) draw_node(*child, to_pixels, 1.0);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Rasterized at half the output's density: the felt is soft, and a picture
// covering a large window at full density would take tens of megabytes.
void SdlPainter::draw_backdrop(const Stage& stage, SDL_Rect clip) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // A clip that covers the whole output leaves no border for the backdrop to show in.
  if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= out_w && clip.y + clip.h >= out_h) return;
  const std::optional<std::string> file = find_backdrop(stage);
  if (!file) return;
  // The larger ratio makes the picture cover the output both ways. An 800 x 600 stage on a 1600 x
  // 900 output gives max(2, 1.5) = 2, so 1600 x 1200, centred with 150 pixels cut off at top and
  // bottom.
  const double k = std::max(out_w / stage.stage_width(), out_h / stage.stage_height());
  const int w = static_cast<int>(std::ceil(stage.stage_width() * k)), h = static_cast<int>(std::ceil(stage.stage_height() * k));
  // The "b|", "a|" and "t|" prefixes keep backdrops, art and text apart in the one cache.
  const std::string key = "b|" + *file + "|" + std::to_string(w / 2) + "x" + std::to_string(h / 2);
  SDL_Texture* texture = textures_.get(key, [&] { return art_.rasterize(*file, std::max(1, w / 2), std::max(1, h / 2)); });
  if (!texture) return;
  const SDL_Rect dst{(out_w - w) / 2, (out_h - h) / 2, w, h};
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

void SdlPainter::draw_node(const DisplayObject& node, const Affine& parent, double alpha) {
  if (!node.visible()) return;
  // Opacity multiplies down the tree: a child at 0.5 in a parent at 0.5 is drawn at 0.25. At zero
  // the whole branch is skipped.
  alpha *= node.opacity();
  if (alpha <= 0) return;
  Affine m = parent * node.local_transform();
  if (!m.invertible()) return;  // edge-on: nothing to see, children included
  switch (node.kind()) {
    case DisplayKind::Clip: draw_clip(static_cast<const Clip&>(node), m, alpha); break;
    case DisplayKind::Text: draw_text(static_cast<const TextField&>(node), m, alpha); break;
    case DisplayKind::Rectangle: draw_rectangle(static_cast<const RectangleShape&>(node), m, alpha); break;
    case DisplayKind::Container: break;
  }
  // SDL's clip is an upright pixel rectangle, so a mask applies only under an aligned transform;
  // otherwise the children are drawn unclipped. The node's own content is already drawn by now and
  // is not masked.
  if (node.mask() && axis_aligned(m)) return draw_masked(node, m, alpha);
  for (const auto& child : node.children()) draw_node(*child, m, alpha);
}

// The children clipped to the mask's pixels, within whatever clip is set already.
void SdlPainter::draw_masked(const DisplayObject& node, const Affine& m, double alpha) {
  SDL_Rect outer{};
  SDL_RenderGetClipRect(renderer_, &outer);
  bool had_clip = SDL_RenderIsClipEnabled(renderer_);
  Rect box = m.map_bounds(*node.mask());
  SDL_Rect mask{static_cast<int>(std::lround(box.x)), static_cast<int>(std::lround(box.y)),
                static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
  SDL_Rect inner = mask;
  // Nothing of the mask is visible, and the clip has not been changed yet, so there is nothing to
  // restore.
  if (had_clip && !SDL_IntersectRect(&outer, &mask, &inner)) return;
  SDL_RenderSetClipRect(renderer_, &inner);
  for (const auto& child : node.children()) draw_node(*child, m, alpha);
  // Siblings drawn next need the clip that was there before, or none if there was none.
  SDL_RenderSetClipRect(renderer_, had_clip ? &outer : nullptr);
}

void SdlPainter::draw_clip(const Clip& clip, const Affine& m, double alpha) {
  double s = scale_of(m);
  // The software renderer gets even turns as ready-made pictures; other renderers turn the upright
  // texture while drawing.
  const std::optional<double> turn = software_ ? even_turn(m) : std::nullopt;
  for (const ArtLayer& layer : clip.frame().layers) {
    // Skipping empty layers also keeps the division by height below from dividing by zero.
    if (layer.rect.width <= 0 || layer.rect.height <= 0 || outside_clip(renderer_, m.map_bounds(layer.rect))) continue;
    int h = static_cast<int>(std::lround(layer.rect.height * s / kRasterStep) * kRasterStep);
    h = std::max(1, h);
    // The width follows from the rounded height, which keeps the proportions: a 100 x 50 layer at
    // scale 1.5 is 75 high and 100 * 75 / 50 = 150 wide.
    int w = std::max(1, static_cast<int>(std::lround(layer.rect.width * h / layer.rect.height)));
    if (turn) {
      draw_turned(layer, w, h, *turn, m, alpha);
      continue;
    }
    std::string key = "a|" + layer.file + "|" + std::to_string(w) + "x" + std::to_string(h);
    SDL_Texture* texture = textures_.get(key, [&] { return art_.rasterize(layer.file, w, h); });
    if (texture) draw_texture(texture, layer.rect, m, alpha);
  }
}

void SdlPainter::draw_turned(const ArtLayer& layer, int w, int h, double degrees, const Affine& m, double alpha) {
  // The turn enters the key as a whole number of steps, 123 for 12.3 degrees, so that equal turns
  // give equal text.
  std::string key = "a|" + layer.file + "|" + std::to_string(w) + "x" + std::to_string(h) + "|" +
                    std::to_string(std::lround(degrees / kTurnStep));
  SDL_Texture* texture = textures_.get(key, [&] { return art_.rasterize_turned(layer.file, w, h, degrees); });
  if (!texture) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Drawn at its own size round the layer's middle: a plain copy, no resampling.
  Point centre = m.apply({layer.rect.x + layer.rect.width / 2, layer.rect.y + layer.rect.height / 2});
  SDL_FRect dst{static_cast<float>(std::round(centre.x - tw / 2.0)), static_cast<float>(std::round(centre.y - th / 2.0)),
                static_cast<float>(tw), static_cast<float>(th)};
  SDL_SetTextureAlphaMod(texture, alpha_byte(alpha));
  BlendWhileTransparent blend(texture, alpha_byte(alpha));
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SdlPainter::draw_text(const TextField& field, const Affine& m, double alpha) {
  const TextStyle& style = field.style();
  double s = scale_of(m);
  // The font is opened at its size on the output, so 12 units at scale 1.5 use an 18 pixel font
  // and the glyphs need no stretching.
  int px = std::max(1, static_cast<int>(std::lround(style.size * s)));
  if (field.text().empty()) return;
  double line_height = field.line_height();
  // A line may run wider than the box, never below its own line; one spare line covers letters' tails.
  const auto& lines = field.lines();
  const Rect column{-1e6, 0, 2e6, line_height * static_cast<double>(lines.size() + 1)};
  if (outside_clip(renderer_, m.map_bounds(column))) return;
  TTF_Font* font = fonts_.font(px, style.bold);
  if (!font) return;
  double y = 0;
  for (const std::string& line : lines) {
    // The colour is not in the key: lines are rendered white and tinted when drawn, so one texture
    // serves text of different colours.
    std::string key = "t|" + std::to_string(px) + (style.bold ? "b|" : "|") + line;
    // An empty line has no texture but still moves y down by a line below.
    SDL_Texture* texture = line.empty() ? nullptr : textures_.get(key, [&] {
      return SurfacePtr(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
    });
    if (texture) {
      int tw = 0, th = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      // Pixels go back to local units, because the transform passed on to draw_texture scales them
      // up again.
      double w = tw / s, h = th / s;
      // In a box 200 wide, a line of 80 starts at 0, 60 or 120 for left, centre and right.
      double x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? (field.box_width() - w) / 2
                                                                                        : field.box_width() - w;
      if (!outside_clip(renderer_, m.map_bounds({x, y, w, h}))) {
        // Set on each draw, since the cached texture may still carry the tint of another field.
        SDL_SetTextureColorMod(texture, style.color.r, style.color.g, style.color.b);
        draw_texture(texture, {x, y, w, h}, m, alpha * style.color.a / 255.0);
      }
    }
    y += line_height;
  }
}

void SdlPainter::draw_rectangle(const RectangleShape& shape, const Affine& m, double alpha) {
  const Rect& r = shape.rect();
  if (shape.fill()) fill_quad(r, m, *shape.fill(), alpha);
  double lw = shape.line_width();
  if (lw <= 0) return;
  // The outline is centred on the edge, half inside and half outside. For a 100 x 50 shape at 0, 0
  // with a line of 2, the top bar runs from -1 to 101 across and from -1 to 1 down.
  double h = lw / 2;
  Color c = shape.line_color();
  fill_quad({r.x - h, r.y - h, r.width + lw, lw}, m, c, alpha);
  fill_quad({r.x - h, r.y + r.height - h, r.width + lw, lw}, m, c, alpha);
  // The side bars fit between the top and bottom ones, from 1 to 49 in that example, so a
  // translucent line is not blended twice at the corners. A shape no taller than its line has no
  // room for them.
  if (r.height > lw) {
    fill_quad({r.x - h, r.y + h, lw, r.height - lw}, m, c, alpha);
    fill_quad({r.x + r.width - h, r.y + h, lw, r.height - lw}, m, c, alpha);
  }
}

// Takes the cheapest of three ways the transform allows: a rectangle copy when upright, a rotated
// copy when the axes are still square to each other, and two textured triangles when skewed. The
// tint must be set on the texture beforehand; the alpha is set here.
void SdlPainter::draw_texture(SDL_Texture* texture, const Rect& local, const Affine& m, double alpha) {
  SDL_SetTextureAlphaMod(texture, alpha_byte(alpha));
  BlendWhileTransparent blend(texture, alpha_byte(alpha));
  if (axis_aligned(m)) {
    Point p = m.apply({local.x, local.y});
    SDL_FRect dst{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(local.width * m.a),
                  static_cast<float>(local.height * m.d)};
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // A target 99.6 wide for a texture of 100 is drawn at 100, which avoids resampling over a
    // rounding difference.
    if (std::abs(dst.w - tw) < 1 && std::abs(dst.h - th) < 1) {
      // Within a pixel of its own size: a plain copy on whole pixels.
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(tw), static_cast<float>(th)};
    }
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  if (orthogonal(m)) {
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    double angle = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
    Point centre = m.apply({local.x + local.width / 2, local.y + local.height / 2});
    float w = static_cast<float>(local.width * sx), h = static_cast<float>(local.height * sy);
    // SDL turns the copy round the middle of its target, so the unturned rectangle is placed about
    // the transformed centre.
    SDL_FRect dst{static_cast<float>(centre.x) - w / 2, static_cast<float>(centre.y) - h / 2, w, h};
    // The angle follows the x axis, so a mirrored transform is left with its y axis reversed.
    // Mirroring left to right, for instance, comes out as 180 degrees plus a vertical flip.
    SDL_RendererFlip flip = m.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, flip);
    return;
  }
  // Triangles take their tint from the vertices, not from the texture.
  SDL_Color white{255, 255, 255, alpha_byte(alpha)};
  SDL_GetTextureColorMod(texture, &white.r, &white.g, &white.b);
  SDL_Vertex v[4] = {vertex(m.apply({local.x, local.y}), white, 0, 0),
                     vertex(m.apply({local.x + local.width, local.y}), white, 1, 0),
                     vertex(m.apply({local.x + local.width, local.y + local.height}), white, 1, 1),
                     vertex(m.apply({local.x, local.y + local.height}), white, 0, 1)};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // The transparency is already in the vertices, so the texture's own goes back to full.
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void SdlPainter::fill_quad(const Rect& local, const Affine& m, Color color, double alpha) {
  // The colour's own alpha is the base: a colour alpha of 200 at opacity 0.5 gives 100.
  std::uint8_t a = alpha_byte(alpha, color.a);
  if (axis_aligned(m)) {
    Point p = m.apply({local.x, local.y});
    SDL_FRect r{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(local.width * m.a),
                static_cast<float>(local.height * m.d)};
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, a);
    // An opaque fill needs no blending; the software renderer then fills whole rows at once.
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Color c{color.r, color.g, color.b, a};
  SDL_Vertex v[4] = {vertex(m.apply({local.x, local.y}), c, 0, 0),
                     vertex(m.apply({local.x + local.width, local.y}), c, 0, 0),
                     vertex(m.apply({local.x + local.width, local.y + local.height}), c, 0, 0),
                     vertex(m.apply({local.x, local.y + local.height}), c, 0, 0)};
  // Corners run round the quad, and the two triangles share the diagonal from 0 to 2.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

}  // namespace velmora::platform::sdl

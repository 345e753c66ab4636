/*
 * Draws one figure per palette, encodes it as PNG and keeps the results as long as the process
 * runs. draw lays the background disc, shoulders and head over each other with mix, weighted by
 * the coverage that inside computes. The first call to avatars does all the drawing; the static is
 * initialised once even if several threads arrive together.
 */
#include "server/idp/core/avatars.h"

#include <algorithm>
#include <cmath>

#include "server/idp/core/png_image.h"

namespace velmora::idp {

namespace {

constexpr int size = 96;

struct Palette {
  const char* label;
  Rgba disc, skin, shirt;
};

// The position in this list becomes N in /avatars/N.png and the value of the form's radio button.
const Palette palettes[] = {
    {"Azul", {52, 101, 164, 255}, {241, 194, 160, 255}, {237, 212, 0, 255}},
    {"Verde", {78, 154, 6, 255}, {198, 134, 96, 255}, {255, 255, 255, 255}},
    {"Rojo", {204, 0, 0, 255}, {255, 220, 190, 255}, {46, 52, 54, 255}},
    {"Morado", {117, 80, 123, 255}, {141, 85, 54, 255}, {252, 175, 62, 255}},
    {"Naranja", {245, 121, 0, 255}, {234, 192, 134, 255}, {32, 74, 135, 255}},
};

// Coverage of a pixel by a disc, softened over one pixel at its edge.
double inside(double x, double y, double cx, double cy, double r) {
  // With r = 10, a distance of 9 gives 1, 10 gives 0.5, and 10.5 or more gives 0.
  const double d = std::hypot(x - cx, y - cy);
  return std::clamp(r - d + 0.5, 0.0, 1.0);
}

Rgba mix(Rgba under, Rgba over, double amount) {
  const auto blend = [amount](std::uint8_t a, std::uint8_t b) {
    // The bytes are promoted to int, so b - a may be negative: from 200 towards 100 by 0.25 gives
    // 175.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * amount));
  };
  return {blend(under.r, over.r), blend(under.g, over.g), blend(under.b, over.b), blend(under.a, over.a)};
}

std::string draw(const Palette& palette) {
  Picture picture(size, size);
  const double c = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measuring at pixel centres keeps the disc symmetric about c = 48.
      const double px = x + 0.5, py = y + 0.5;
      const double disc = inside(px, py, c, c, c - 1);
      Rgba pixel = mix({}, palette.disc, disc);
      // Shoulders: a wide disc low down, cut by the background disc.
      pixel = mix(pixel, palette.shirt, std::min(disc, inside(px, py * 0.8, c, size * 0.92, size * 0.36)));
      // The head reaches from about 20 to 57 down the picture (centre 38.4, radius 18.24), well
      // inside the background disc, so it needs no cut.
      pixel = mix(pixel, palette.skin, inside(px, py, c, size * 0.4, size * 0.19));
      picture.at(x, y) = pixel;
    }
  }
  return encode_png(picture);
}

}  // namespace

const std::vector<Avatar>& avatars() {
  static const std::vector<Avatar> made = [] {
    std::vector<Avatar> list;
    for (const auto& palette : palettes) list.push_back({palette.label, draw(palette)});
    return list;
  }();
  return made;
}

}  // namespace velmora::idp

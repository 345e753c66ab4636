#pragma once
// A picture of RGBA pixels and its PNG encoding (zlib does the deflate).

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::idp {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row

  Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}
  Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::string encode_png(const Picture& picture);

}  // namespace velmora::idp

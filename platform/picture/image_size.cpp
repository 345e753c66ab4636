/*
 * Finds a picture's pixel size in its leading bytes, without decoding it. The bytes are tried as a
 * PNG, where the size sits at fixed offsets, and then as a JPEG, whose segments are walked until
 * one holds it. Both readers check the length first, because the byte helpers do no bounds checks
 * of their own.
 */
#include "platform/picture/image_size.h"

namespace velmora::platform {
namespace {

unsigned byte_at(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned be16(std::string_view b, std::size_t i) { return byte_at(b, i) << 8 | byte_at(b, i + 1); }
unsigned long be32(std::string_view b, std::size_t i) { return static_cast<unsigned long>(be16(b, i)) << 16 | be16(b, i + 2); }

// Signature, then the IHDR chunk: length, "IHDR", width, height.
std::optional<ImageSize> png_size(std::string_view b) {
  // 24 bytes reach the end of the height: signature 0-7, chunk length 8-11, "IHDR" 12-15, width
  // 16-19, height 20-23.
  if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) || b.substr(12, 4) != "IHDR")
    return std::nullopt;
  const unsigned long w = be32(b, 16), h = be32(b, 20);
  if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return std::nullopt;
  return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

bool is_start_of_frame(unsigned marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments to the first start-of-frame, which holds height and width.
std::optional<ImageSize> jpeg_size(std::string_view b) {
  if (b.size() < 4 || byte_at(b, 0) != 0xff || byte_at(b, 1) != 0xd8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (byte_at(b, at) != 0xff) return std::nullopt;
    const unsigned marker = byte_at(b, at + 1);
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    const unsigned length = be16(b, at + 2);
    if (length < 2) return std::nullopt;
    if (is_start_of_frame(marker)) {
      if (at + 9 > b.size()) return std::nullopt;
      const int h = static_cast<int>(be16(b, at + 5)), w = static_cast<int>(be16(b, at + 7));
      if (w == 0 || h == 0) return std::nullopt;
      return ImageSize{w, h};
    }
    // The length counts its own two bytes but not the two of the marker: a segment at 2 with
    // length 16 puts the next one at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> announced_image_size(std::string_view bytes) {
  if (auto png = png_size(bytes)) return png;
  return jpeg_size(bytes);
}

}  // namespace velmora::platform

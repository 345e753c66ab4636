#pragma once
// An sRGB colour with alpha.
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::platform {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  static constexpr Color rgb(std::uint32_t rrggbb) {
    return {static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
            static_cast<std::uint8_t>(rrggbb), 255};
  }
  // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
  static std::optional<Color> parse(std::string_view text);
  bool operator==(const Color&) const = default;
};

}  // namespace velmora::platform

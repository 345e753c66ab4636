/*
 * Turns a hash sign and six or eight hex digits into a colour.
 */
#include "platform/display/color.h"

#include <charconv>

namespace velmora::platform {

std::optional<Color> Color::parse(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  auto digits = text.substr(1);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // Parsing stops at the first non-hex character, so "#12345g" fails the end check.
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  if (text.size() == 7) return Color::rgb(value);
  // 0x11223380 shifted by 8 leaves 0x112233; the low byte 0x80 is alpha.
  Color c = Color::rgb(value >> 8);
  c.a = static_cast<std::uint8_t>(value);
  return c;
}

}  // namespace velmora::platform

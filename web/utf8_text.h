#pragma once
// Walks the code points of UTF-8 text, refusing what is not well formed:
// a bad lead or continuation byte, a cut sequence, an overlong form, a
// surrogate or a value past U+10FFFF. Shared by the servers that check what
// clients send before it reaches JSON, XML or a database.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::web {

namespace utf8_detail {

// Length of the sequence led by `lead`, or 0 when it cannot lead one.
inline std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point at i, or 0xFFFFFFFF when it is not well formed.
inline std::uint32_t decode_at(std::string_view text, std::size_t i, std::size_t length) {
  static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  const unsigned mask = length == 1 ? 0x7F : (0x7F >> length);
  std::uint32_t cp = static_cast<unsigned char>(text[i]) & mask;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFFFFFF;
  return cp;
}

}  // namespace utf8_detail

// True when the text is well formed and `accept` takes every code point.
template <typename Accept>
bool each_code_point(std::string_view text, Accept accept) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_detail::sequence_length(static_cast<unsigned char>(text[i]));
    if (length == 0 || i + length > text.size()) return false;
    const std::uint32_t cp = utf8_detail::decode_at(text, i, length);
    if (cp == 0xFFFFFFFF || !accept(cp)) return false;
    i += length;
  }
  return true;
}

inline bool is_valid_utf8(std::string_view text) {
  return each_code_point(text, [](std::uint32_t) { return true; });
}

}  // namespace velmora::web

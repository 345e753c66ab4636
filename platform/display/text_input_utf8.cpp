/*
 * Filters typed bytes into valid, printable UTF-8 and steps through text by character.
 * typed_characters() does the strict decoding; counting and stepping only look for continuation
 * bytes, so they rely on text that has already been filtered.
 */
#include "platform/display/text_input_utf8.h"

namespace velmora::platform {

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid character starting at `at`, 0 when the bytes there are not one.
std::size_t character_length(std::string_view s, std::size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
  // The lead byte's high bits give the length; a stray continuation byte gives 0.
  std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || at + n > s.size()) return 0;
  // The shift leaves just the lead byte's payload, or a bit known to be zero: E2 82 AC starts as
  // 0x02, grows to 0x82 and ends as 0x20AC.
  char32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[at + i]);
    if (!continuation(b)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused.
  if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return n;
}

bool control(std::string_view ch) {
  const auto c = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) return c < 0x20 || c == 0x7F;
  return ch.size() == 2 && c == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0;  // C1 controls
}

}  // namespace

std::string typed_characters(std::string_view text, std::size_t max_chars) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t at = 0; at < text.size() && chars < max_chars;) {
    const std::size_t n = character_length(text, at);
    if (n == 0) {
      // Skipping one byte, not a whole sequence, lets a valid character right after a broken one
      // survive.
      ++at;
      continue;
    }
    const std::string_view ch = text.substr(at, n);
    if (!control(ch)) {
      // Only characters kept count towards the limit; dropped ones use up no room.
      out += ch;
      ++chars;
    }
    at += n;
  }
  return out;
}

std::size_t count_characters(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

std::size_t previous_character(std::string_view text, std::size_t at) {
  if (at > text.size()) at = text.size();
  if (at == 0) return 0;
  // Steps back at least one byte, then on to the lead byte: from offset 3, after a three-byte
  // character, to 0.
  --at;
  while (at > 0 && continuation(static_cast<unsigned char>(text[at]))) --at;
  return at;
}

std::size_t next_character(std::string_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && continuation(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

}  // namespace velmora::platform

/*
 * Decodes UTF-8 one code point at a time and judges players' texts by the result. each_code_point
 * walks a text and hands each code point, with its bytes, to a visitor that counts, searches or
 * copies; the chat and photo checks build on those three uses. A bad byte reaches the visitor as
 * kInvalid, so each visitor decides what it means.
 */
#include "server/game/core/user_text.h"

#include <cstdint>

namespace velmora::server::game::user_text {
namespace {

constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

// The code point at `i` and its length in bytes; kInvalid for a bad sequence
// (overlong, surrogate, truncated, stray continuation byte), of length 1.
std::uint32_t next_code_point(std::string_view text, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
           : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  // A failure reports length 1, so the walk resumes at the very next byte; with length 0 it would
  // never advance.
  if (length == 0 || i + length > text.size()) return length = 1, kInvalid;
  if (length == 1) return lead;
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
  // 4. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
  std::uint32_t cp = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return length = 1, kInvalid;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Catches what the byte patterns let through: E0 80 80 decodes to 0, below the 0x800 that three
  // bytes must reach.
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return length = 1, kInvalid;
  return cp;
}

bool hidden(std::uint32_t cp) {
  if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return true;
  if (cp == 0x061C || cp == 0x200E || cp == 0x200F) return true;  // direction marks
  if (cp >= 0x202A && cp <= 0x202E) return true;                  // embeddings, overrides
  return cp >= 0x2066 && cp <= 0x2069;                            // isolates
}

template <class Visit>
bool each_code_point(std::string_view text, Visit visit) {
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    const std::uint32_t cp = next_code_point(text, i, length);
    if (!visit(cp, text.substr(i, length))) return false;
  }
  return true;
}

bool loopback_authority(std::string_view rest) {
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    if (!rest.starts_with(host)) continue;
    rest.remove_prefix(host.size());
    // The host must end here: "localhost:8080" passes, "localhost.example" does not.
    return rest.empty() || rest.front() == '/' || rest.front() == ':';
  }
  return false;
}

}  // namespace

std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  const bool valid = each_code_point(text, [&](std::uint32_t cp, std::string_view) { return ++n, cp != kInvalid; });
  // npos is the largest size, so a caller's "more than the limit" test refuses invalid text as
  // well.
  return valid ? n : std::string_view::npos;
}

bool has_hidden_characters(std::string_view text) {
  // Invalid bytes count as hidden, and the walk stops at the first hit.
  return !each_code_point(text, [](std::uint32_t cp, std::string_view) { return cp != kInvalid && !hidden(cp); });
}

std::string without_hidden_characters(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  each_code_point(text, [&](std::uint32_t cp, std::string_view bytes) {
    if (cp != kInvalid && !hidden(cp)) kept.append(bytes);
    return true;
  });
  return kept;
}

std::optional<std::string> chat_line(std::string_view text, std::string_view& why) {
  std::string line = without_hidden_characters(text);
  if (line.empty()) return why = "empty", std::nullopt;
  // The limits apply to what is left after stripping. 200 characters take at most 800 bytes, so
  // the size test refuses nothing that the count would accept and spares counting a longer text.
  if (line.size() > kMaxChatBytes || characters(line) > kMaxChatCharacters) return why = "too_long", std::nullopt;
  return line;
}

bool is_photo_address(std::string_view address, bool allow_loopback_http) {
  if (address.empty()) return true;
  if (address.size() > kMaxPhotoBytes || has_hidden_characters(address)) return false;
  if (address.find_first_of(" \"'<>\\`") != std::string_view::npos) return false;
  constexpr std::string_view https = "https://", http = "http://";
  if (address.starts_with(https)) {
    address.remove_prefix(https.size());
    return !address.empty() && address.front() != '/';
  }
  return allow_loopback_http && address.starts_with(http) && loopback_authority(address.substr(http.size()));
}

}  // namespace velmora::server::game::user_text

/*
 * Checks request fields byte by byte and answers only yes or no, changing nothing. Text is walked
 * one UTF-8 sequence at a time: the lead byte gives the length, the sequence is decoded, and the
 * code point is judged. Photo addresses pass that check first, then rules of their own; game ids
 * need only a list of allowed ASCII characters.
 */
#include "server/scores/field_checks.h"

#include <cstdint>

namespace velmora::scores {
namespace {

// Length of the UTF-8 sequence led by `lead`, or 0 when it cannot lead one.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only lead overlong forms, and bytes above 0xF4 only code points past
  // 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The caller must have checked that length bytes remain. For E2 82 AC the mask is 0x7F >> 3 =
// 0x0F, and the value grows from 0x2 to 0x82 to 0x20AC.
std::uint32_t decode_at(std::string_view text, std::size_t i, std::size_t length) {
  const unsigned mask = length == 1 ? 0x7F : (0x7F >> length);
  std::uint32_t cp = static_cast<unsigned char>(text[i]) & mask;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    // This value lies above every code point, so it can mark a bad continuation byte.
    if ((c & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (c & 0x3F);
  }
  return cp;
}

bool acceptable_code_point(std::uint32_t cp, std::size_t length) {
  // Indexed by sequence length: E0 80 AF decodes to 0x2F, below the 0x800 that three bytes need,
  // and is refused.
  static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp == 0xFFFFFFFF || cp < kMinimum[length] || cp > 0x10FFFF) return false;  // overlong
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;  // surrogates
  return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0);  // control characters
}

bool starts_with_loopback_host(std::string_view rest) {
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    if (rest.substr(0, host.size()) != host) continue;
    const std::string_view after = rest.substr(host.size());
    if (after.empty() || after[0] == '/' || after[0] == ':') return true;
  }
  return false;
}

}  // namespace

bool is_clean_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = sequence_length(static_cast<unsigned char>(text[i]));
    if (length == 0 || i + length > text.size()) return false;
    if (!acceptable_code_point(decode_at(text, i, length), length)) return false;
    i += length;
  }
  return true;
}

bool is_valid_text(std::string_view text, std::size_t max_bytes) {
  return text.size() <= max_bytes && is_clean_utf8(text);
}

bool is_valid_photo(std::string_view address, bool allow_loopback_http) {
  if (address.empty()) return true;
  if (!is_valid_text(address, kMaxPhotoBytes)) return false;
  for (char c : address) {
    if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\') return false;
  }
  constexpr std::string_view https = "https://";
  constexpr std::string_view http = "http://";
  if (address.substr(0, https.size()) == https) {
    const std::string_view rest = address.substr(https.size());
    return !rest.empty() && rest[0] != '/';
  }
  return allow_loopback_http && address.substr(0, http.size()) == http &&
         starts_with_loopback_host(address.substr(http.size()));
}

bool is_valid_game_id(std::string_view id) {
  if (id.empty() || id.size() > kMaxGameIdBytes) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace velmora::scores

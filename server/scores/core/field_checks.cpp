/*
 * Decides whether request fields are acceptable, without altering them. Text must decode as UTF-8
 * and hold no control characters, ids must be short plain ASCII words, and a picture address that
 * isn't empty must pass the text check before its scheme and host are looked at. Limits count
 * bytes, not characters.
 */
#include "server/scores/core/field_checks.h"

#include <cstdint>

#include "web/utf8_text.h"

namespace velmora::scores {
namespace {

// Tab and line breaks count as control characters too, so multi-line text is refused.
bool control_character(std::uint32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

bool starts_with_loopback_host(std::string_view rest) {
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    if (rest.substr(0, host.size()) != host) continue;
    const std::string_view after = rest.substr(host.size());
    // The host must end here: "localhost:8080/a.png" passes, while "localhost.example" does not.
    if (after.empty() || after[0] == '/' || after[0] == ':') return true;
  }
  return false;
}

}  // namespace

bool is_clean_utf8(std::string_view text) {
  return web::each_code_point(text, [](std::uint32_t cp) { return !control_character(cp); });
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

namespace {

bool plain_word(std::string_view id, std::size_t max_bytes) {
  if (id.empty() || id.size() > max_bytes) return false;
  for (char c : id) {
    // Compared by ASCII range, so the result does not depend on the locale.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool is_valid_game_id(std::string_view id) { return plain_word(id, kMaxGameIdBytes); }

bool is_valid_submission_key(std::string_view key) { return plain_word(key, kMaxSubmissionKeyBytes); }

}  // namespace velmora::scores

#pragma once
// Texts that players send and other players see: display names, photo
// addresses and chat lines. The server keeps out what would garble another
// player's screen (control characters, NUL, bidirectional overrides) and what
// no seat box could show (over-long names).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/field_limits.h"

namespace velmora::server::game::user_text {

inline constexpr std::size_t kMaxNameCharacters = protocol::kMaxNameCharacters;
inline constexpr std::size_t kMaxNameBytes = 4 * kMaxNameCharacters;
inline constexpr std::size_t kMaxPhotoBytes = 511;  // under 512
inline constexpr std::size_t kMaxChatCharacters = 200;
inline constexpr std::size_t kMaxChatBytes = 4 * kMaxChatCharacters;

// Code points of valid UTF-8; npos when the text is not valid UTF-8.
std::size_t characters(std::string_view text);
// True when the text holds a character that must not reach another screen:
// C0 and C1 controls, DEL, NUL, and the bidirectional marks, embeddings,
// overrides and isolates.
bool has_hidden_characters(std::string_view text);
// The text without those characters (and without invalid bytes).
std::string without_hidden_characters(std::string_view text);
// A chat line as relayed: without hidden characters; nullopt with `why`
// "empty" when nothing is left, "too_long" over kMaxChatCharacters.
std::optional<std::string> chat_line(std::string_view text, std::string_view& why);
// "" (no picture), an https address, or an http address on loopback when
// `allow_loopback_http`; under 512 bytes, with no space, quote or angle.
bool is_photo_address(std::string_view address, bool allow_loopback_http);

}  // namespace velmora::server::game::user_text

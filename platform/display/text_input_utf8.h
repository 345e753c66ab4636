#pragma once
// The UTF-8 steps a single-line input field needs: what typed text may go
// in (valid characters, no control characters), how many characters a text
// holds, and where the character before or after a byte offset begins.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::platform {

// The valid characters of `text` without control characters (line breaks,
// tabs), at most `max_chars` of them; invalid bytes are dropped.
std::string typed_characters(std::string_view text, std::size_t max_chars);
// Characters (code points) in valid UTF-8.
std::size_t count_characters(std::string_view text);
// Byte offset of the character before / after the one at `at` (clamped).
std::size_t previous_character(std::string_view text, std::size_t at);
std::size_t next_character(std::string_view text, std::size_t at);

}  // namespace velmora::platform

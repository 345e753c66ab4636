#pragma once
// Checks of the variables a request carries: well-formed UTF-8 without
// control characters, a length cap per field, and picture addresses that
// the app may fetch (https, or loopback http when the operator allows it).

#include <cstddef>
#include <string_view>

namespace velmora::scores {

inline constexpr std::size_t kMaxNameBytes = 100;
inline constexpr std::size_t kMaxEmailBytes = 254;
inline constexpr std::size_t kMaxAppleIdBytes = 128;
inline constexpr std::size_t kMaxPhotoBytes = 512;
inline constexpr std::size_t kMaxGameIdBytes = 64;
inline constexpr std::size_t kMaxSubmissionKeyBytes = 64;

bool is_clean_utf8(std::string_view text);
bool is_valid_text(std::string_view text, std::size_t max_bytes);
// Empty means no picture and is accepted.
bool is_valid_photo(std::string_view address, bool allow_loopback_http);
// Letters, digits, '-', '_' and '.', 1 to kMaxGameIdBytes of them.
bool is_valid_game_id(std::string_view id);
// The same characters, 1 to kMaxSubmissionKeyBytes of them (a UUID fits).
bool is_valid_submission_key(std::string_view key);

}  // namespace velmora::scores

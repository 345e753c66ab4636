#pragma once
// The codes of HttpClient failures, so a caller can tell a time-out or an
// oversized answer from a peer that could not be reached.

namespace velmora::platform {

inline constexpr int kHttpNoConnection = 1;  // refused, unknown host, TLS failure...
inline constexpr int kHttpTimeout = 2;
inline constexpr int kHttpTooLarge = 3;
inline constexpr int kHttpBadRequest = 4;    // not a GET/POST or an unusable URL

}  // namespace velmora::platform

#pragma once
// Milliseconds on an event loop's clock, counted from the moment the loop began.
#include <cstdint>

namespace velmora::platform {

using TimeMs = std::int64_t;

}  // namespace velmora::platform

#pragma once
// Finds a system font file through fontconfig.
#include <string>

namespace velmora::platform::sdl {

// The file of the best match for a fontconfig pattern such as "DejaVu Sans:bold";
// empty when fontconfig has nothing.
std::string locate_font(const std::string& pattern);

}  // namespace velmora::platform::sdl

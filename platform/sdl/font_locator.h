#pragma once
// Finds system font files through fontconfig.
#include <string>
#include <vector>

namespace velmora::platform::sdl {

// The file of the best match for a fontconfig pattern such as "DejaVu Sans:bold";
// empty when fontconfig has nothing.
std::string locate_font(const std::string& pattern);
// The same for several patterns, reading fontconfig's setup once (it costs
// more than the matches).
std::vector<std::string> locate_fonts(const std::vector<std::string>& patterns);

}  // namespace velmora::platform::sdl

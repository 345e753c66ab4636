#include "tools/artgen/ui_art.h"

namespace artgen {

std::vector<ArtFile> uiArt() { return {}; }

}  // namespace artgen

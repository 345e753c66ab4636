#pragma once
// The screen's own background, to fill a window wider (or taller) than the
// stage's shape with it instead of bars: the lowest visible, fully opaque
// picture that covers the whole stage (the felt of a table, the menu's).
#include <optional>
#include <string>

#include "platform/display/stage.h"

namespace velmora::platform {

// Its art file, or nothing when no picture covers the stage.
std::optional<std::string> find_backdrop(const Stage& stage);

}  // namespace velmora::platform

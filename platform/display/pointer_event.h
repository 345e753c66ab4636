#pragma once
// What a press, release, tap, roll-over, roll-out or move handler receives.
#include <functional>

#include "platform/display/geometry.h"

namespace velmora::platform {

class DisplayObject;

enum class PointerKind { Press, Release, Tap, RollOver, RollOut, Move };

struct PointerEvent {
  PointerKind kind = PointerKind::Press;
  Point stage_point;                      // in stage units
  DisplayObject* target = nullptr;        // the topmost object hit
  DisplayObject* current = nullptr;       // the object whose handler runs
};

using PointerHandler = std::function<void(const PointerEvent&)>;

}  // namespace velmora::platform

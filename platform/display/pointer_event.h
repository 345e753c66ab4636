#pragma once
// What a press, release, tap, roll-over, roll-out, move or wheel handler receives.
#include <functional>

#include "platform/display/geometry.h"

namespace velmora::platform {

class DisplayObject;

enum class PointerKind { Press, Release, Tap, RollOver, RollOut, Move, Wheel };

struct PointerEvent {
  PointerKind kind = PointerKind::Press;
  Point stage_point;                      // in stage units
  DisplayObject* target = nullptr;        // the topmost object hit
  DisplayObject* current = nullptr;       // the object whose handler runs
  double wheel = 0;                       // Wheel: notches turned, positive away from the player
};

using PointerHandler = std::function<void(const PointerEvent&)>;

}  // namespace velmora::platform

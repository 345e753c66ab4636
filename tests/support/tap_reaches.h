#pragma once
// What a finger would reach: the stage's own hit test asked at a point, so a
// test sees a control covered by another screen, hidden, or off the stage
// the way a player would, not just that the object exists.
#include <optional>

#include "platform/display/display_object.h"
#include "platform/display/stage.h"

namespace velmora::testing {

// The middle of an object's box on the stage; none for an object with no
// box or not on the stage.
inline std::optional<platform::Point> middle_of(const platform::DisplayObject& o) {
  const auto box = o.bounds_in(nullptr);
  if (!box) return std::nullopt;
  return platform::Point{box->x + box->width / 2, box->y + box->height / 2};
}

// Whether a tap at `p` lands on `target` or on something inside it.
inline bool tap_at_reaches(platform::Stage& stage, platform::Point p, const platform::DisplayObject& target) {
  for (const platform::DisplayObject* hit = stage.hit_test(p); hit; hit = hit->parent())
    if (hit == &target) return true;
  return false;
}

// Whether a tap on the middle of `target` reaches it.
inline bool reachable(platform::Stage& stage, const platform::DisplayObject* target) {
  if (!target || target->stage() != &stage) return false;
  const auto p = middle_of(*target);
  return p && tap_at_reaches(stage, *p, *target);
}

// Taps the middle of `target` as a finger would, only when the tap reaches
// it; false (and no tap) otherwise.
inline bool tap_if_reachable(platform::Stage& stage, platform::DisplayObject* target) {
  if (!reachable(stage, target)) return false;
  const auto p = *middle_of(*target);
  stage.touch(p.x, p.y);
  return true;
}

}  // namespace velmora::testing

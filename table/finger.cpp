/*
 * Works out a stage point for an object, button or card and passes it to Stage::touch.
 */
#include "table/finger.h"

namespace velmora::table {

void touch_middle(platform::Stage& stage, const platform::DisplayObject& object) {
  // Bounds at x 100 with width 40 give x 120; an object without bounds is touched at its own
  // origin.
  const auto b = object.bounds_in(nullptr);
  const platform::Point at = b ? platform::Point{b->x + b->width / 2, b->y + b->height / 2}
                               : object.local_to_global({0, 0});
  stage.touch(at.x, at.y);
}

bool press(platform::Stage& stage, platform::DisplayObject* button) {
  if (!button || !button->visible() || !button->parent()) return false;
  touch_middle(stage, *button);
  return true;
}

void touch_card(platform::Stage& stage, const CardView& card) {
  // Local x 0 is the card's horizontal middle, and local_to_global applies its position and scale.
  const platform::Point at = card.clip().local_to_global({0, 74});
  stage.touch(at.x, at.y);
}

}  // namespace velmora::table

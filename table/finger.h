#pragma once
// Touches as a scripted finger makes them, through the stage's hit-testing:
// the middle of an object, a button only while it shows, and a card in the
// middle just below its top edge (where no neighbour overlaps it).
#include "platform/display/stage.h"
#include "table/card_view.h"

namespace velmora::table {

void touch_middle(platform::Stage& stage, const platform::DisplayObject& object);

// False, and no touch, when the button is missing, hidden or off the stage.
bool press(platform::Stage& stage, platform::DisplayObject* button);

void touch_card(platform::Stage& stage, const CardView& card);

}  // namespace velmora::table

#pragma once
// A control of the library as a button: the whole control answers a tap as
// one object, and a control whose clip `cara` has a second picture shows it
// while the finger is down on it.
#include <functional>

#include "platform/display/display_object.h"

namespace velmora::platform {

// Puts `handler` on a tap of `control`; a null handler leaves it deaf.
void set_button_tap(DisplayObject& control, std::function<void()> handler);

}  // namespace velmora::platform

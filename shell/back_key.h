#pragma once
// Esc away from a table: the back or close control of whatever is on top
// (a notice, a rules page, the options screen, a ranking) is pressed as a
// finger would press it, so Esc always does what that control does.
#include "platform/display/stage.h"

namespace velmora::shell {

// True when a control was found on top and pressed.
bool press_back_control(platform::Stage& stage);
// Only a notice that closes when touched (no internet, no account, a failed
// sign-in, the points): over a table too, Esc takes it away first.
bool press_notice(platform::Stage& stage);

}  // namespace velmora::shell

#pragma once
// A shared repeating timer used as a one-shot delay: attach the next step and
// start; on the first tick the handler stops the timer, detaches itself and
// runs the step. The timer can be re-armed from inside the step.
#include <functional>

#include "platform/loop/timer.h"

namespace velmora::platform {

Timer::HandlerId start_once(Timer& timer, std::function<void()> step);

}  // namespace velmora::platform

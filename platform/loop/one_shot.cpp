/*
 * Arms a timer for one step and disarms it before that step runs.
 */
#include "platform/loop/one_shot.h"

#include <memory>

namespace velmora::platform {

Timer::HandlerId start_once(Timer& timer, std::function<void()> step) {
  // The id is known only after attach() returns, so the handler reads it through a shared slot.
  auto id = std::make_shared<Timer::HandlerId>(0);
  *id = timer.attach([&timer, id, step = std::move(step)]() {
    // Copy first: detaching destroys this lambda.
    std::function<void()> next = step;
    timer.stop();
    timer.detach(*id);
    next();
  });
  timer.start();
  return *id;
}

}  // namespace velmora::platform

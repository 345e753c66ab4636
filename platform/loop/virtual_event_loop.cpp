#include "platform/loop/virtual_event_loop.h"

namespace velmora::platform {

VirtualEventLoop::VirtualEventLoop(LoopSettings settings) : EventLoop(settings) {}

void VirtualEventLoop::advance(TimeMs ms) {
  const TimeMs target = now_ + (ms > 0 ? ms : 0);
  run_posted();
  while (run_one_due(target)) run_posted();
  now_ = target;
  run_ready();
}

void VirtualEventLoop::run_ready() {
  do {
    while (run_posted() > 0) {
    }
  } while (run_one_due(now_));
  catch_up_skipped_frames();  // what the caller looks at next is up to date
}

}  // namespace velmora::platform

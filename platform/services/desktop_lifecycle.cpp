/*
 * Turns window reports into activate and deactivate events: in_front_ starts true, so a first
 * window_to_front() is ignored, and it is updated before the handler runs, which then reads the
 * new state.
 */
#include "platform/services/desktop_lifecycle.h"

namespace velmora::platform {

DesktopLifecycle::DesktopLifecycle(std::function<void()> keep_screen_awake)
    : keep_screen_awake_(std::move(keep_screen_awake)) {}

void DesktopLifecycle::keep_awake() {
  if (keep_screen_awake_) keep_screen_awake_();
}

void DesktopLifecycle::window_to_front() {
  if (in_front_) return;
  in_front_ = true;
  if (on_activate_) on_activate_();
}

void DesktopLifecycle::window_to_back() {
  if (!in_front_) return;
  in_front_ = false;
  if (on_deactivate_) on_deactivate_();
}

}  // namespace velmora::platform

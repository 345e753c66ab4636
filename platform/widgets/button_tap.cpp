/*
 * Turns a display object into one tap target, resets its face to the first frame, and then either
 * clears its handlers or installs them.
 */
#include "platform/widgets/button_tap.h"

#include "platform/display/clip.h"

namespace velmora::platform {

void set_button_tap(DisplayObject& control, std::function<void()> handler) {
  control.set_mouse_children(false);
  control.set_mouse_enabled(true);
  auto* face = control.find_as<Clip>("cara");
  if (face) face->show_frame(1);
  if (!handler) {
    for (auto kind : {PointerKind::Tap, PointerKind::Press, PointerKind::Release, PointerKind::RollOut})
      control.clear_handler(kind);
    return;
  }
  control.set_on_tap([handler = std::move(handler)](const PointerEvent&) { handler(); });
  // The handlers below keep a bare pointer to the face, which must outlive them.
  if (!face || face->total_frames() < 2) return;
  // A button with a pressed picture shows it while the finger is down on it.
  control.set_on_press([face](const PointerEvent&) { face->show_frame(2); });
  auto up = [face](const PointerEvent&) { face->show_frame(1); };
  control.set_on_release(up);
  // A finger that slides off may lift elsewhere, so leaving also restores frame 1.
  control.set_on_roll_out(up);
}

}  // namespace velmora::platform

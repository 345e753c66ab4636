#pragma once
// Keyboard focus over the controls a finger could press now: every visible
// object with a tap, press or release handler whose middle is not covered by
// anything else (so a dialog, which covers what lies beneath, takes the keys
// by itself). Tab and Shift-Tab go through them in reading order, the arrows
// to the nearest one that way, Enter and Space press the focused one as a
// finger would. The first key only shows where the focus is. The focus is a
// gold ring edged in dark (seen on light buttons and on the green cloth alike)
// a little outside the control, drawn as its last child, so it moves, hides
// and goes with the control; it takes no pointer input.
#include <memory>
#include <vector>

#include "platform/display/key.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/stage.h"

namespace velmora::platform {

class FocusRing {
 public:
  explicit FocusRing(Stage& stage);
  ~FocusRing();
  FocusRing(const FocusRing&) = delete;
  FocusRing& operator=(const FocusRing&) = delete;

  // Tab, the arrows, Enter and Space going down; false for any other key.
  bool key(const KeyEvent& e);
  // Only controls inside `scope` take the focus (null: anywhere on the stage).
  void set_scope(const DisplayObject* scope);
  // The focused control while it can still be pressed; null otherwise.
  DisplayObject* focused() const;
  // The controls that can take the focus now, in Tab order.
  std::vector<DisplayObject*> candidates() const;
  // The ring, while it is shown.
  const DisplayObject* ring() const;

 private:
  void focus(DisplayObject* control);
  void step(int by);
  void go(Key arrow);
  void press();
  void remove_ring();

  Stage& stage_;
  const DisplayObject* scope_ = nullptr;
  std::weak_ptr<DisplayObject> focused_;
  std::shared_ptr<DisplayObject> ring_;
  std::shared_ptr<RectangleShape> edge_, gold_;
};

}  // namespace velmora::platform

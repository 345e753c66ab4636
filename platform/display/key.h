#pragma once
// The keys the screens answer, whatever the window system calls them.
// Everything else arrives as `other` and is ignored.

namespace velmora::platform {

enum class Key { escape, left, right, up, down, space, enter, r, tab, backspace, del, home, end, other };

// A key going down (`down`) or coming up again.
struct KeyEvent {
  Key key = Key::other;
  bool down = true;
  bool repeat = false;  // held down: the system repeats it
  bool shift = false;   // Shift held with it (Shift-Tab goes back)
};

}  // namespace velmora::platform

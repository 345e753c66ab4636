#pragma once
// Something that draws on displayed frames (a stage): the loop asks it whether
// it needs a frame, so an idle app shows no frames at all, and how many of the
// coming frames would show nothing new, so a loop may sleep through them.
#include <limits>

namespace velmora::platform {

// idle_frames() when none of the coming frames would change anything.
inline constexpr int kAllFramesIdle = std::numeric_limits<int>::max();

class FrameListener {
 public:
  virtual ~FrameListener() = default;
  // True while the listener has something to show or animate.
  virtual bool wants_frame() const = 0;
  // Called on every displayed frame, after the frame callbacks.
  virtual void on_frame() = 0;
  // How many of the coming frames would change nothing on screen and call
  // nothing back (a clip holding its picture); 0: the next one matters.
  virtual int idle_frames() const { return 0; }
  // Idle frames the loop did not run, handed over in one go before anything
  // else reaches the listener; never more than idle_frames() said.
  virtual void skip_frames(int count) { (void)count; }
};

}  // namespace velmora::platform

#pragma once
// Something that draws on displayed frames (a stage): the loop asks it whether
// it needs a frame, so an idle app shows no frames at all.
namespace velmora::platform {

class FrameListener {
 public:
  virtual ~FrameListener() = default;
  // True while the listener has something to show or animate.
  virtual bool wants_frame() const = 0;
  // Called on every displayed frame, after the frame callbacks.
  virtual void on_frame() = 0;
};

}  // namespace velmora::platform

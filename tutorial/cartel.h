#pragma once
// A banner of the tutorial: a clip placed on the screen that is shown by
// growing it from scale 0.1 by 0.1 on every displayed frame until it reaches
// full size; the step that follows it runs once it is fully grown.
#include <functional>

#include "platform/display/display_object.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/frame_subscription.h"

namespace velmora::tutorial {

class cartel {
 public:
  cartel() = default;
  // `banner` must outlive this object's growth.
  cartel(platform::EventLoop& loop, platform::DisplayObject* banner) : loop_(&loop), banner_(banner) {}

  // Starts growing; `crecido` runs on the frame the banner reaches scale 1.
  void agranda(std::function<void()> crecido);
  void oculta();
  // Stops a growth in progress without hiding.
  void para() { crecimiento_.cancel(); }
  bool creciendo() const { return crecimiento_.active(); }
  platform::DisplayObject* objeto() const { return banner_; }

 private:
  void paso();

  platform::EventLoop* loop_ = nullptr;
  platform::DisplayObject* banner_ = nullptr;
  platform::FrameSubscription crecimiento_;
  std::function<void()> crecido_;
  int decimas_ = 0;  // the scale in tenths, counted to avoid rounding drift
};

}  // namespace velmora::tutorial

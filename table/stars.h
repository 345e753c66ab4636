#pragma once
// The stars that come with a prize banner: an 80-picture animation at
// (254, 462), scale 0.1, that removes itself at its 80th picture. The
// library's `estrellitas` plays its pictures when it is a clip of 80; when it
// is a group of sparks instead, they burst outwards from the middle to their
// own places in the library, twinkling, and fade over the last third.
#include <memory>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/frame_subscription.h"

namespace velmora::table {

inline constexpr int kStarFrames = 80;

class Stars {
 public:
  Stars(const platform::Library& library, platform::DisplayObject& parent, platform::EventLoop& loop);
  ~Stars();
  Stars(const Stars&) = delete;
  Stars& operator=(const Stars&) = delete;
  bool finished() const { return finished_; }
  int frame() const { return frame_; }

 private:
  void step();
  void burst(double t);
  struct Spark {
    platform::DisplayObject* object;
    double x, y;  // where it ends, in the burst's units
  };
  std::shared_ptr<platform::DisplayObject> object_;
  std::vector<Spark> sparks_;
  platform::Clip* clip_ = nullptr;
  platform::FrameSubscription frames_;
  int frame_ = 1;
  bool finished_ = false;
};

}  // namespace velmora::table

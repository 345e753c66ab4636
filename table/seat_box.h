#pragma once
// A seat box `cuadroapm` of the table: the seat's avatar at (-44, -54) scale
// 1.15, its escoba count in `escobas`, an idle look and a turn animation.
// The turn animation plays the box's clip from its second picture when the
// library gives it pictures; otherwise its highlight `luz` pulses.
#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/frame_subscription.h"
#include "table/avatar.h"

namespace velmora::table {

class SeatBox {
 public:
  SeatBox(const platform::Library& library, platform::EventLoop& loop, int seat);

  int seat() const { return seat_; }
  std::shared_ptr<platform::DisplayObject> object() const { return object_; }
  Avatar& avatar() { return avatar_; }
  void set_escobas(int escobas);
  std::string escobas_text() const;
  void start_turn();
  void idle();
  bool animating() const { return animating_; }

 private:
  void pulse();
  int seat_;
  platform::EventLoop& loop_;
  std::shared_ptr<platform::DisplayObject> object_;
  Avatar avatar_;
  platform::FrameSubscription pulse_;
  bool animating_ = false;
};

// Where the box of seat 1..4 sits, at scale 0.6.
struct SeatBoxPlace {
  double x, y;
};
SeatBoxPlace seat_box_place(int seat);

}  // namespace velmora::table

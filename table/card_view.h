#pragma once
// The picture of one card on the table screen: a clip whose frame n is
// picture n (face n + 50 * style, back 41 + 50 * style), with its flip over
// 10 displayed frames and the two flights it runs on its own 20 ms timers:
// to a pile (`amonton`) and to a new table slot (`atusitio`). The flights the
// game paces on its shared timers just place the card step by step.
#include <functional>
#include <memory>

#include "platform/display/clip.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/frame_subscription.h"
#include "platform/loop/timer.h"
#include "table/card_geometry.h"

namespace velmora::table {

class CardView {
 public:
  // `lanza` plays the throw sound (the caller checks the sound switch).
  CardView(int valortotal, std::shared_ptr<platform::Clip> clip, platform::EventLoop& loop,
           std::function<void()> lanza);
  ~CardView();
  CardView(const CardView&) = delete;
  CardView& operator=(const CardView&) = delete;

  int valortotal() const { return valortotal_; }
  platform::Clip& clip() { return *clip_; }
  const platform::Clip& clip() const { return *clip_; }
  std::shared_ptr<platform::Clip> shared_clip() const { return clip_; }

  Placement placement() const;
  void place(const Placement& p);
  int picture() const { return clip_->current_frame(); }
  // Shows a picture at once, without a flip.
  void show_picture(int picture);

  // Flips to `picture` over the next 10 displayed frames.
  void cambiocarta(int picture);
  bool flipping() const { return flip_.active(); }
  // Flies to the pile of seat 1..4 (other values: seat 4), then shows the
  // back of style 0. `sound`: play the throw sound as it leaves.
  void amonton(int seat, bool sound);
  // Moves to slot k of the layout for a table of m cards; rotation unchanged.
  void atusitio(int k, int m);
  bool flying() const;
  // Runs when one of the card's own flights (to a pile, to a new slot) ends.
  void set_on_rest(std::function<void()> rest) { on_rest_ = std::move(rest); }

 private:
  void step_flip();
  void step_own(platform::Timer& timer, const Flight& flight, bool to_pile);

  int valortotal_;
  std::shared_ptr<platform::Clip> clip_;
  platform::EventLoop& loop_;
  std::function<void()> lanza_;
  std::function<void()> on_rest_;
  platform::Timer pile_timer_;
  platform::Timer layout_timer_;
  Flight pile_flight_;
  Flight layout_flight_;
  platform::FrameSubscription flip_;
  double flip_width_ = 0;
  int flip_frames_ = 0;
  int flip_target_ = 0;
};

}  // namespace velmora::table

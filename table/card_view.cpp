/*
 * Moves one card's clip by two means: timers that step a flight to the pile or to a table slot,
 * and a frame callback that flips the picture. Both flights go through step_own, which places the
 * card from the timer's count. A flip can overlap a flight, so during a flip only the flip decides
 * the horizontal scale.
 */
#include "table/card_view.h"

namespace velmora::table {

namespace {
constexpr platform::TimeMs kOwnFlightTickMs = 20;
}

CardView::CardView(int valortotal, std::shared_ptr<platform::Clip> clip, platform::EventLoop& loop,
                   std::function<void()> lanza)
    : valortotal_(valortotal),
      clip_(std::move(clip)),
      loop_(loop),
      lanza_(std::move(lanza)),
      pile_timer_(loop, kOwnFlightTickMs),
      layout_timer_(loop, kOwnFlightTickMs) {
  clip_->stop();
  pile_timer_.attach([this] { step_own(pile_timer_, pile_flight_, true); });
  layout_timer_.attach([this] { step_own(layout_timer_, layout_flight_, false); });
}

CardView::~CardView() = default;

Placement CardView::placement() const {
  // The vertical scale stands for both axes, because a flip changes only the horizontal one.
  return {clip_->x(), clip_->y(), clip_->rotation(), clip_->scale_y()};
}

void CardView::place(const Placement& p) {
  clip_->set_position(p.x, p.y);
  clip_->set_rotation(p.rotation);
  clip_->set_scale(p.scale);
}

void CardView::show_picture(int picture) {
  if (flip_.active()) {
    // A repaint during a flip lands on the new picture.
    flip_target_ = picture;
    // Before frame 5 step_flip has yet to switch and will pick up the new target; from then on the
    // switch is past, so the clip is repainted here.
    if (flip_frames_ >= 5) clip_->show_frame(picture);
    return;
  }
  clip_->show_frame(picture);
}

void CardView::cambiocarta(int picture) {
  // A flip cut short gets its starting width back first; otherwise its half-shrunk width would
  // become the full width of the new flip.
  if (flip_.active()) clip_->set_scale_x(flip_width_);
  flip_width_ = clip_->scale_x();
  flip_frames_ = 0;
  flip_target_ = picture;
  flip_ = platform::FrameSubscription(loop_, [this] { step_flip(); });
}

void CardView::step_flip() {
  ++flip_frames_;
  clip_->set_scale_x(flip_scale(flip_width_, flip_frames_));
  if (flip_switches_picture(flip_frames_)) clip_->show_frame(flip_target_);
  if (flip_frames_ >= kFlipFrames) flip_.cancel();
}

void CardView::amonton(int seat, bool sound) {
  // Drops a move to a table slot still under way, so that two timers do not both place the card.
  layout_timer_.reset();
  pile_flight_ = Flight(placement(), pile_place(seat));
  if (sound && lanza_) lanza_();
  pile_timer_.reset();
  pile_timer_.start();
}

void CardView::atusitio(int k, int m) {
  Placement to = table_slot(layout_for_relayout(m), k);
  // The card keeps its present rotation, where table_slot alone would turn it to 0.
  to.rotation = clip_->rotation();
  layout_flight_ = Flight(placement(), to);
  layout_timer_.reset();
  layout_timer_.start();
}

bool CardView::flying() const { return pile_timer_.running() || layout_timer_.running(); }

void CardView::step_own(platform::Timer& timer, const Flight& flight, bool to_pile) {
  const int step = timer.current_count();
  Placement p = flight.at(step);
  // A flip in progress owns the horizontal scale.
  const double width = clip_->scale_x();
  place(p);
  if (flip_.active()) clip_->set_scale_x(width);
  if (step < kFlightSteps) return;
  timer.reset();
  if (to_pile) cambiocarta(kPileBackPicture);
  // After a pile flight this runs when the flip to the back has only begun.
  if (on_rest_) on_rest_();
}

}  // namespace velmora::table

/*
 * Runs the growth as one frame subscription; each call of paso adds a tenth to the scale.
 */
#include "tutorial/cartel.h"

namespace velmora::tutorial {

// Without a banner or a loop nothing starts and `crecido` never runs.
void cartel::agranda(std::function<void()> crecido) {
  if (!banner_ || !loop_) return;
  crecido_ = std::move(crecido);
  decimas_ = 1;
  banner_->set_scale(0.1);
  banner_->set_visible(true);
  banner_->bring_to_front();
  crecimiento_ = platform::FrameSubscription(*loop_, [this] { paso(); });
}

void cartel::paso() {
  ++decimas_;
  banner_->set_scale(decimas_ / 10.0);
  // Counting from 1, the ninth frame makes it 10.
  if (decimas_ < 10) return;
  crecimiento_.cancel();
  // Copy first: the step may start this banner again.
  std::function<void()> siguiente = std::move(crecido_);
  if (siguiente) siguiente();
}

void cartel::oculta() {
  crecimiento_.cancel();
  if (banner_) banner_->set_visible(false);
}

}  // namespace velmora::tutorial

/*
 * Runs a short star effect that counts frames from its construction and takes itself off its
 * parent at the last one. A long enough clip is shown picture by picture; otherwise the child
 * objects are moved by a formula. The owner can drop it once finished() is true; dropping it
 * sooner ends the effect early.
 */
#include "table/stars.h"

#include <algorithm>
#include <cmath>

namespace velmora::table {

namespace {
constexpr double kX = 254, kY = 462, kScale = 0.1;
}

Stars::Stars(const platform::Library& library, platform::DisplayObject& parent, platform::EventLoop& loop)
    : object_(library.create("estrellitas")) {
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  auto* clip = dynamic_cast<platform::Clip*>(object_.get());
  if (clip && clip->total_frames() >= kStarFrames) {
    clip_ = clip;
    clip_->stop();
    clip_->show_frame(1);
  } else {
    // The library positions are saved before burst moves the sparks, since they are the end
    // points.
    for (const auto& child : object_->children()) sparks_.push_back({child.get(), child->x(), child->y()});
  }
  object_->set_name("estrellitas");
  object_->set_position(kX, kY);
  object_->set_scale(kScale);
  object_->set_mouse_enabled(false);
  object_->set_mouse_children(false);
  parent.add_child(object_);
  // Gathers the sparks in the middle at once, so they are not seen at their end points first.
  if (!clip_) burst(0);
  frames_ = platform::FrameSubscription(loop, [this] { step(); });
}

Stars::~Stars() {
  frames_.cancel();
  object_->remove_from_parent();
}

void Stars::step() {
  // The count starts at 1, so the first step shows picture 2 and the 79th shows picture 80.
  ++frame_;
  if (clip_)
    clip_->show_frame(frame_);
  else
    burst(static_cast<double>(frame_) / kStarFrames);
  if (frame_ < kStarFrames) return;
  frames_.cancel();
  object_->remove_from_parent();
  finished_ = true;
}

// At t = 0.5 `out` is 0.875, so most of the way is covered in the first half. The opacity stays at
// 1 until t = 2/3 and is 0.3 at t = 0.9.
void Stars::burst(double t) {
  // Fast out of the middle, slowing as they reach their places.
  const double out = 1 - std::pow(1 - t, 3);
  for (std::size_t i = 0; i < sparks_.size(); ++i) {
    Spark& s = sparks_[i];
    // Swings between 0.5 and 1, and the offset by index keeps the sparks out of step with each
    // other.
    const double twinkle = 0.75 + 0.25 * std::sin(t * 18 + static_cast<double>(i) * 1.7);
    s.object->set_position(s.x * out, s.y * out);
    s.object->set_scale((0.4 + 0.6 * out) * twinkle);
  }
  object_->set_opacity(std::clamp((1 - t) * 3, 0.0, 1.0));
}

}  // namespace velmora::table

#include "table/stars.h"

#include <algorithm>

namespace velmora::table {

namespace {
constexpr double kX = 254, kY = 462, kScale = 0.1;
}

Stars::Stars(const platform::Library& library, platform::DisplayObject& parent, platform::EventLoop& loop) {
  auto clip = library.has("estrellitas") ? library.create_clip("estrellitas") : nullptr;
  if (clip && clip->total_frames() >= kStarFrames) {
    clip_ = clip.get();
    clip_->show_frame(1);
    object_ = clip;
  } else {
    object_ = library.create("chispas");
    if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  }
  object_->set_position(kX, kY);
  object_->set_scale(kScale);
  object_->set_mouse_enabled(false);
  object_->set_mouse_children(false);
  parent.add_child(object_);
  frames_ = platform::FrameSubscription(loop, [this] { step(); });
}

Stars::~Stars() {
  frames_.cancel();
  object_->remove_from_parent();
}

void Stars::step() {
  ++frame_;
  if (clip_) {
    clip_->show_frame(frame_);
  } else {
    // The sparks fly out and fade over the last third.
    const double t = static_cast<double>(frame_) / kStarFrames;
    object_->set_scale(kScale + 0.9 * t);
    object_->set_rotation(90 * t);
    object_->set_opacity(std::clamp((1 - t) * 3, 0.0, 1.0));
  }
  if (frame_ < kStarFrames) return;
  frames_.cancel();
  object_->remove_from_parent();
  finished_ = true;
}

}  // namespace velmora::table

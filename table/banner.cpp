#include "table/banner.h"

#include "platform/display/text_field.h"
#include "table/shadowed_text.h"

namespace velmora::table {

Banner::Banner(const platform::Library& library, const std::string& style, const std::string& message,
               platform::DisplayObject& parent, double x, double y, platform::EventLoop& loop)
    : style_(style), message_(message), object_(library.create(style)), timer_(loop, kBannerTickMs) {
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_position(x, y);
  object_->set_scale(0);
  object_->set_mouse_enabled(false);
  object_->set_mouse_children(false);
  parent.add_child(object_);
  // A long message shrinks to stay on the ribbon in one line.
  escribe_en_una_linea(*object_, "texto", message);
  timer_.attach([this] { tick(); });
  timer_.start();
}

Banner::~Banner() {
  timer_.stop();
  object_->remove_from_parent();
}

void Banner::tick() {
  // It keeps its place in the stack: a card flying later passes over it.
  if (object_->scale_x() < 1) {
    // Grows in steps of 0.04 until it has reached 1 (floating steps may stop a hair below).
    double s = object_->scale_x() + kBannerGrowth;
    if (s > 1 - 1e-9) s = 1;
    object_->set_scale(s);
    return;
  }
  hold_ticks_ += kBannerTickMs;
  if (hold_ticks_ < kBannerHoldMs) return;
  timer_.stop();
  object_->remove_from_parent();
  finished_ = true;
}

}  // namespace velmora::table

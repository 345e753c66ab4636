#include "table/banner.h"

#include "platform/display/text_field.h"

namespace velmora::table {

namespace {
constexpr double kSmallestText = 12;

// A long message shrinks until it fits the ribbon on one line; the line is
// centred on the banner's origin, the shadow copy keeping its offset.
void fit_on_one_line(platform::TextField& t, const std::string& message) {
  const double offset = t.y() + t.line_height() / 2;
  t.set_wrap(true);
  t.set_text(message);
  while (t.num_lines() > 1 && t.style().size > kSmallestText) t.set_font_size(t.style().size - 1);
  t.set_y(offset - t.line_height() / 2);
}
}  // namespace

Banner::Banner(const platform::Library& library, const std::string& style, const std::string& message,
               platform::DisplayObject& parent, double x, double y, platform::EventLoop& loop)
    : style_(style), message_(message), object_(library.create(style)), timer_(loop, kBannerTickMs) {
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_position(x, y);
  object_->set_scale(0);
  object_->set_mouse_enabled(false);
  object_->set_mouse_children(false);
  parent.add_child(object_);
  // Measured once on the screen, so the stage's fonts decide the fit.
  for (const char* name : {"texto", "texto_sombra"})
    if (auto* t = object_->find_as<platform::TextField>(name)) fit_on_one_line(*t, message);
  timer_.attach([this] { tick(); });
  timer_.start();
}

Banner::~Banner() {
  timer_.stop();
  object_->remove_from_parent();
}

void Banner::tick() {
  // Borders and cards placed while it shows stay beneath it.
  object_->bring_to_front();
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

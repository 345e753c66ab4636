#include "table/seat_box.h"

#include <cmath>

#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "table/shadowed_text.h"

namespace velmora::table {

SeatBoxPlace seat_box_place(int seat) {
  constexpr SeatBoxPlace kPlaces[4] = {{65, 660}, {462, 496}, {347, 47}, {40, 177}};
  return kPlaces[(seat >= 1 && seat <= 3) ? seat - 1 : 3];
}

SeatBox::SeatBox(const platform::Library& library, platform::EventLoop& loop, int seat)
    : seat_(seat), loop_(loop), object_(library.create("cuadroapm")), avatar_(library) {
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  const SeatBoxPlace p = seat_box_place(seat);
  object_->set_position(p.x, p.y);
  object_->set_scale(0.6);
  object_->set_mouse_enabled(false);
  object_->set_mouse_children(false);
  object_->set_visible(false);
  auto av = avatar_.object();
  av->set_position(-44, -54);
  av->set_scale(1.15);
  object_->add_child(av);
}

void SeatBox::set_escobas(int escobas) {
  escribe(*object_, "escobas", std::to_string(escobas));
}

std::string SeatBox::escobas_text() const {
  auto* t = object_->find_as<platform::TextField>("escobas");
  return t ? t->text() : std::string();
}

void SeatBox::start_turn() {
  animating_ = true;
  if (auto* clip = dynamic_cast<platform::Clip*>(object_.get()); clip && clip->total_frames() > 1) {
    // The glow loops over the pictures after the first, which is the idle look.
    clip->set_loop_start(2);
    clip->play_from(2);
    return;
  }
  if (auto* luz = object_->find("luz")) luz->set_visible(true);
  pulse_ = platform::FrameSubscription(loop_, [this] { pulse(); });
}

void SeatBox::pulse() {
  auto* luz = object_->find("luz");
  if (!luz) return;
  const double phase = static_cast<double>(loop_.now() % 900) / 900.0;
  luz->set_opacity(0.45 + 0.55 * (0.5 + 0.5 * std::cos(phase * 2 * M_PI)));
}

void SeatBox::idle() {
  animating_ = false;
  pulse_.cancel();
  if (auto* clip = dynamic_cast<platform::Clip*>(object_.get())) {
    clip->stop();
    clip->show_frame(1);
  }
  if (auto* luz = object_->find("luz")) luz->set_visible(false);
}

}  // namespace velmora::table

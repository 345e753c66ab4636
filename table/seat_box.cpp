#include "table/seat_box.h"

#include <algorithm>
#include <cmath>

#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "table/shadowed_text.h"

namespace velmora::table {

namespace {
constexpr double kAvatarX = -44, kAvatarY = -54, kAvatarScale = 1.15;
// The art has no room below the name: a two-line name is drawn smaller and the
// avatar rises, so that its first line sits where a single line would and the
// second ends above the ESCOBAS row.
constexpr double kTwoLineScale = 0.58, kTwoLineLift = 10;

void place_name(platform::DisplayObject& avatar, double name_x, int lines) {
  auto* name = avatar.find_as<platform::TextField>("nombre");
  if (!name) return;
  // Longer names shrink further, into the same height as two lines.
  const double k = lines > 1 ? kTwoLineScale * 2 / std::max(2, lines) : 1;
  name->set_scale(k);
  name->set_x(name_x + name->box_width() * (1 - k) / 2);  // still centred under the picture
  avatar.set_y(lines > 1 ? kAvatarY - kTwoLineLift : kAvatarY);
}
}  // namespace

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
  av->set_position(kAvatarX, kAvatarY);
  av->set_scale(kAvatarScale);
  object_->add_child(av);
  if (auto* name = av->find_as<platform::TextField>("nombre")) {
    avatar_.set_on_name_placed([av = av.get(), name_x = name->x()](int lines) { place_name(*av, name_x, lines); });
  }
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

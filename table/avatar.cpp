/*
 * Keeps one picture visible beside a name. rellena writes the name, then picks a built-in figure
 * from the id or stores the id as a photo address and shows the waiting figure; muestrafoto later
 * puts the fetched picture in its place. The stored address stays until the next rellena.
 */
#include "table/avatar.h"

#include "platform/display/text_field.h"

namespace velmora::table {

namespace {
constexpr const char* kFigures[] = {"figurayo", "figurapc", "figuraapple", "espera"};
constexpr double kOneLineY = 60;
// A name on two lines goes down, clear of the picture above it.
constexpr double kTwoLinesY = 66;
constexpr double kPhotoX = 8.5, kPhotoY = 7.05, kPhotoSize = 50;
}  // namespace

Avatar::Avatar(const platform::Library& library) : object_(library.create("amigo2")) {
  // Without the library's art an empty object stands in, so later lookups find nothing instead of
  // using a null pointer.
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_mouse_enabled(false);
  object_->set_mouse_children(false);
}

void Avatar::show_only(const char* figure) {
  for (const char* f : kFigures)
    if (auto* o = object_->find(f)) o->set_visible(std::string_view(f) == figure);
  if (photo_) photo_->set_visible(false);
}

void Avatar::rellena(const std::string& nombre, const std::string& foto) {
  if (auto* t = object_->find_as<platform::TextField>("nombre")) {
    t->set_text(nombre);
    t->set_y(t->num_lines() > 1 ? kTwoLinesY : kOneLineY);
    if (on_name_placed_) on_name_placed_(t->num_lines());
  }
  photo_address_.clear();
  if (foto == "yo") {
    show_only("figurayo");
  } else if (foto == "pc") {
    show_only("figurapc");
  } else if (foto.empty()) {
    show_only("figuraapple");
  } else {
    photo_address_ = foto;
    show_only("espera");
  }
}

void Avatar::estajugando(bool playing) {
  if (auto* o = object_->find("jugando")) o->set_visible(playing);
}

void Avatar::muestrafoto(std::shared_ptr<platform::DisplayObject> photo) {
  if (!photo) return;
  if (photo_) photo_->remove_from_parent();
  photo_ = std::move(photo);
  // Whatever size the picture came in, it fills the 50 x 50 frame.
  const auto own = photo_->bounds_in(photo_.get());
  // Each axis scales on its own: a 100 x 200 picture gets 0.5 and 0.25. An empty one keeps scale
  // 1.
  const double sx = own && own->width > 0 ? kPhotoSize / own->width : 1;
  const double sy = own && own->height > 0 ? kPhotoSize / own->height : 1;
  photo_->set_scale_x(sx);
  photo_->set_scale_y(sy);
  // With its own left edge at 10 and scale 0.5, the picture goes to x = 3.5, so that edge lands on
  // 8.5.
  photo_->set_position(kPhotoX - (own ? own->x * sx : 0), kPhotoY - (own ? own->y * sy : 0));
  object_->add_child(photo_);
  // No figure has an empty name, so this hides them all, and the photo too, which is therefore
  // shown again next.
  show_only("");
  photo_->set_visible(true);
}

std::string Avatar::nombre() const {
  auto* t = object_->find_as<platform::TextField>("nombre");
  return t ? t->text() : std::string();
}

}  // namespace velmora::table

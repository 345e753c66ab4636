/*
 * Draws one entry of the room list from an array read by position: 1 the capacity, 2 the names, 3
 * the photo addresses, 5 whether the game has started. An update checks these before it touches
 * the display, then builds the avatars anew; photos are requested separately and may arrive after
 * a later update has replaced their avatar.
 */
#include "online/salon.h"

#include "platform/display/text_field.h"

namespace velmora::online {

namespace pr = protocol;

namespace {

// Null both for an array that is too short and for an element of another type, so one null check
// by the caller covers both.
template <typename T>
const T* elemento(const pr::ValueArray& room, std::size_t i) {
  return i < room.size() ? std::get_if<T>(&room[i].data) : nullptr;
}

// Avatar i stands at x = 230 + 56 * i: the first at 230, the third at 342, the eighth and last at
// 622.
constexpr double kAvatarX = 230, kAvatarPaso = 56, kAvatarY = 11, kAvatarEscala = 0.68;

}  // namespace

void pide_foto(const platform::FetchPicture& carga, const std::shared_ptr<table::Avatar>& avatar) {
  if (!carga || avatar->photo_address().empty()) return;
  carga(avatar->photo_address(), [weak = std::weak_ptr<table::Avatar>(avatar)](platform::DisplayObject::Ptr foto) {
    if (auto a = weak.lock(); a && foto) a->muestrafoto(std::move(foto));
  });
}

Salon::Salon(const platform::Library& library, const std::string& roomname, platform::FetchPicture carga_foto)
    : library_(library), object_(library.create("salon")), carga_foto_(std::move(carga_foto)) {
  // With no `salon` in the library an empty object stands in, so the other methods need no null
  // check; text lookups on it find nothing.
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_mouse_enabled(false);
  if (auto* t = object_->find_as<platform::TextField>("roomname")) t->set_text(roomname);
}

bool Salon::actualiza(const pr::ValueArray& room) {
  const auto* capacidad = elemento<std::int64_t>(room, 1);
  const auto* nombres = elemento<pr::TextArray>(room, 2);
  const auto* fotos = elemento<pr::TextArray>(room, 3);
  const auto* empezada = elemento<bool>(room, 5);
  if (!capacidad || !nombres || !fotos || !empezada || nombres->size() > 8) return false;
  if (auto* t = object_->find_as<platform::TextField>("started")) t->set_text(*empezada ? "PARTIDA EMPEZADA" : "");
  if (auto* t = object_->find_as<platform::TextField>("numuser"))
    t->set_text(std::to_string(nombres->size()) + " / " + std::to_string(*capacidad));
  // Avatars leave the display before the list forgets them; clearing the list alone would not take
  // them off the entry.
  for (auto& a : avatareselegidos_) a->object()->remove_from_parent();
  avatareselegidos_.clear();
  for (std::size_t i = 0; i < nombres->size(); ++i) {
    auto avatar = std::make_shared<table::Avatar>(library_);
    // The photo list may be shorter than the names; the players beyond its end get an empty
    // address.
    avatar->rellena((*nombres)[i], i < fotos->size() ? (*fotos)[i] : "");
    pide_foto(carga_foto_, avatar);
    avatar->estajugando(*empezada);
    auto& o = *avatar->object();
    o.set_mouse_enabled(false);
    o.set_scale(kAvatarEscala);
    o.set_x(kAvatarX + kAvatarPaso * static_cast<double>(i));
    o.set_y(kAvatarY);
    object_->add_child(avatar->object());
    avatareselegidos_.push_back(std::move(avatar));
  }
  return true;
}

// An empty result means either a field with no text or no such field.
std::string Salon::texto(std::string_view campo) const {
  const auto* t = object_->find_as<platform::TextField>(campo);
  return t ? t->text() : "";
}

}  // namespace velmora::online

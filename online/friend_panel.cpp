#include "online/friend_panel.h"

#include "platform/display/text_field.h"

namespace velmora::online {

namespace {
constexpr double kEscalaCuenta = 0.67;
// Under the avatar the panels carry their own text: a name of two lines or
// more is drawn at 58 % of two lines' height, centred, and the avatar rises
// by 10 units, the way the seat boxes keep a long name inside their art.
constexpr double kEscalaDosLineas = 0.58, kSubida = 10;

void coloca_nombre(platform::DisplayObject& avatar, double x_nombre, int lineas) {
  auto* nombre = avatar.find_as<platform::TextField>("nombre");
  if (!nombre) return;
  const double escala = lineas > 1 ? kEscalaDosLineas * 2 / lineas : 1;
  nombre->set_scale(escala);
  nombre->set_x(x_nombre + nombre->box_width() * (1 - escala) / 2);
  avatar.set_y(lineas > 1 ? -kSubida : 0);
}

platform::DisplayObject& hueco(platform::DisplayObject& panel, std::string_view nombre) {
  auto* h = panel.find(nombre);
  return h ? *h : panel;
}
}  // namespace

FriendPanel::FriendPanel(const platform::Library& library, std::string_view nombre, const FriendRecord& amigo,
                         const platform::FetchPicture& carga_foto)
    : library_(library),
      nombre_(nombre),
      amigo_(amigo),
      object_(library.create(nombre)),
      avatar_(std::make_shared<table::Avatar>(library)) {
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_name(std::string(nombre));
  auto& av = *avatar_->object();
  if (auto* nombre = av.find_as<platform::TextField>("nombre"))
    avatar_->set_on_name_placed([&av, x = nombre->x()](int lineas) { coloca_nombre(av, x, lineas); });
  avatar_->rellena(amigo_.first_name, amigo_.picture_url);
  avatar_->estajugando(false);
  hueco(*object_, "amigomc").add_child(avatar_->object());
  pide_foto(carga_foto, avatar_);
}

FriendPanel::~FriendPanel() { quita(); }

void FriendPanel::cuenta(platform::EventLoop& loop, bool musica, CountdownSounds sonidos) {
  cuenta_ = std::make_unique<CuentaAtras>(library_, hueco(*object_, "cuentamc"), loop, CuentaAtras::Kind::own,
                                          kSegundosInvitacion, musica, std::move(sonidos));
  cuenta_->object().set_scale(kEscalaCuenta);
}

void FriendPanel::paracuenta() {
  if (cuenta_) cuenta_->para();
}

void FriendPanel::quita() {
  paracuenta();
  object_->remove_from_parent();
}

}  // namespace velmora::online

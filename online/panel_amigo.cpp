/*
 * Builds a friend's panel from a library object, hangs the avatar in it and optionally runs a
 * countdown. Missing library parts are replaced by fallbacks, so the object and the avatar exist
 * for the panel's whole life.
 */
#include "online/panel_amigo.h"

namespace velmora::online {

namespace {
constexpr double kEscalaCuenta = 0.67;

// Falls back to the panel itself, so a layout without the slot still shows its content.
platform::DisplayObject& hueco(platform::DisplayObject& panel, std::string_view nombre) {
  auto* h = panel.find(nombre);
  return h ? *h : panel;
}
}  // namespace

PanelAmigo::PanelAmigo(const platform::Library& library, std::string_view nombre, const Amigo& amigo,
                       const CargaFoto& carga_foto)
    : library_(library),
      nombre_(nombre),
      amigo_(amigo),
      object_(library.create(nombre)),
      avatar_(std::make_shared<table::Avatar>(library)) {
  // An unknown name gives an empty object, which the unchecked uses below rely on.
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_name(std::string(nombre));
  avatar_->rellena(amigo_.first_name, amigo_.picture_url);
  avatar_->estajugando(false);
  hueco(*object_, "amigomc").add_child(avatar_->object());
  pide_foto(carga_foto, avatar_);
}

PanelAmigo::~PanelAmigo() { quita(); }

void PanelAmigo::cuenta(platform::EventLoop& loop, bool musica, SonidosCuenta sonidos) {
  cuenta_ = std::make_unique<CuentaAtras>(library_, hueco(*object_, "cuentamc"), loop, CuentaAtras::Tipo::propia,
                                          kSegundosInvitacion, musica, std::move(sonidos));
  cuenta_->object().set_scale(kEscalaCuenta);
}

void PanelAmigo::paracuenta() {
  if (cuenta_) cuenta_->para();
}

void PanelAmigo::quita() {
  // Also run by the destructor, so after an explicit call these steps happen twice.
  paracuenta();
  object_->remove_from_parent();
}

}  // namespace velmora::online

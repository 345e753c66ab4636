/*
 * Fills one ranking row from plain values and loads its picture without blocking. The texts are
 * set at once; the picture arrives through a callback that may run after the row is gone, and
 * pon_foto then fits it into its place.
 */
#include "accounts/rankings/celda.h"

#include "accounts/ui_helpers.h"
#include "platform/display/clip.h"

namespace velmora::accounts {
namespace {

constexpr double kLadoFoto = 80;
// Names longer than this are cut, so they never run under the count.
constexpr std::size_t kMaxLetrasNombre = 20;

std::string recorta(const std::string& nombre) {
  std::size_t letras = 0;
  for (std::size_t i = 0; i < nombre.size(); ++i) {
    // UTF-8 continuation bytes are not counted, so an accented letter counts once and the cut
    // never splits a character.
    if ((static_cast<unsigned char>(nombre[i]) & 0xC0) == 0x80) continue;
    // The 21st letter triggers the cut just before it, leaving 20 and the ellipsis; a name of
    // exactly 20 returns whole.
    if (++letras > kMaxLetrasNombre) return nombre.substr(0, i) + "…";
  }
  return nombre;
}

// The loaded picture, scaled into the picture place; the waiting sign goes.
void pon_foto(platform::DisplayObject& sitio, platform::DisplayObject::Ptr foto) {
  auto box = foto->bounds_in(foto.get());
  // An empty picture would divide by zero, so it is added unscaled.
  if (box && box->width > 0 && box->height > 0) {
    // Each axis has its own factor: a 160 x 40 picture gets 0.5 and 2, filling the square without
    // keeping its proportions.
    foto->set_scale_x(kLadoFoto / box->width);
    foto->set_scale_y(kLadoFoto / box->height);
    // Moves the picture's top left corner to the origin: a box starting at -10 with scale 0.5 is
    // placed at 5.
    foto->set_position(-box->x * foto->scale_x(), -box->y * foto->scale_y());
  }
  foto->set_name("fotocargada");
  muestra(sitio, "esperando", false);
  sitio.add_child(std::move(foto));
}

}  // namespace

celda::celda(const platform::Library& library, const platform::FetchPicture* carga_foto)
    : objeto_(crea(library, "celda")), carga_foto_(carga_foto) {
  objeto_->set_mouse_enabled(false);
  objeto_->set_mouse_children(false);
}

void celda::resalta() {
  if (auto* fondo = objeto_->find_as<platform::Clip>("fondo")) fondo->show_frame(2);
}

void celda::rellena(std::uint64_t posicion, const std::string& foto, const std::string& nombre,
                    std::uint64_t ganadas) {
  escribe(*objeto_, "orden", posicion == 0 ? "" : std::to_string(posicion));
  escribe(*objeto_, "puntos", posicion == 0 ? "sin nivel" : std::to_string(ganadas));
  escribe(*objeto_, "nombre", recorta(nombre));
  platform::DisplayObject* sitio = objeto_->find("foto");
  if (!sitio) return;
  if (foto.empty()) {
    muestra(*sitio, "esperando", false);
    muestra(*sitio, "pictureapple", true);
    return;
  }
  if (!carga_foto_ || !*carga_foto_) return;  // the waiting sign stays
  // A weak pointer lets the row be destroyed while its picture is loading; the late answer is then
  // ignored.
  std::weak_ptr<platform::DisplayObject> vivo = sitio->weak_from_this();
  (*carga_foto_)(foto, [vivo](platform::DisplayObject::Ptr imagen) {
    if (auto s = vivo.lock(); s && imagen) pon_foto(*s, std::move(imagen));
  });
}

}  // namespace velmora::accounts

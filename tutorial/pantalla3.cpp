/*
 * Wires the menu's library controls to handlers that open rules pages or start the tutorial. A new
 * page or tutorial first closes its own predecessor, so each pointer holds at most one. What is
 * closed goes to the event loop for later release, because the closing tap may still be running
 * inside it. Once `cerrado_` is set, the entries do nothing.
 */
#include "tutorial/pantalla3.h"

#include "platform/loop/release_later.h"

namespace velmora::tutorial {

pantalla3::pantalla3(platform::EventLoop& loop, const platform::Library& library, std::function<void()> lanza,
                     std::function<void()> al_cerrar)
    : loop_(loop),
      library_(library),
      lanza_(std::move(lanza)),
      al_cerrar_(std::move(al_cerrar)),
      pantalla_(library.create("pantalla3")) {
  // An empty object stands in when the library has no such screen, so later uses of `pantalla_`
  // need no null check.
  if (!pantalla_) pantalla_ = std::make_shared<platform::DisplayObject>();
  conecta("fundamentos_bt", &pantalla3::fundamentos_fn);
  conecta("puntuacion_bt", &pantalla3::puntuacion_fn);
  conecta("formajuego_bt", &pantalla3::formajuego_fn);
  conecta("unjugador_bt", &pantalla3::unjugador_fn);
  conecta("multijugador_bt", &pantalla3::multijugador_fn);
  conecta("volverbt", &pantalla3::volverfn);
}

pantalla3::~pantalla3() {
  tutorial_.reset();
  pantalla_->remove_from_parent();
}

void pantalla3::conecta(std::string_view control, void (pantalla3::*handler)()) {
  platform::DisplayObject* c = pantalla_->find(control);
  if (c) c->set_on_tap([this, handler](const platform::PointerEvent&) { (this->*handler)(); });
}

void pantalla3::abre_pagina(std::string_view nombre) {
  if (cerrado_) return;
  cierra_pagina();
  pagina_ = library_.create(nombre);
  if (!pagina_) return;
  // Only a view is kept, so the name must outlive the page; the callers pass constants.
  nombre_pagina_ = nombre;
  if (platform::DisplayObject* v = pagina_->find("volverbt"))
    v->set_on_tap([this](const platform::PointerEvent&) { cierra_pagina(); });
  pantalla_->add_child(pagina_);
}

// The page may be closed by its own button: it is dropped after the tap.
void pantalla3::cierra_pagina() {
  if (!pagina_) return;
  pagina_->remove_from_parent();
  platform::release_later(loop_, std::move(pagina_));
  pagina_.reset();
  nombre_pagina_ = {};
}

void pantalla3::formajuego_fn() {
  if (cerrado_) return;
  cierra_pagina();
  cierra_tutorial();
  tutorial_ = std::make_unique<modojuego>(loop_, library_, lanza_, [this] { cierra_tutorial(); });
  pantalla_->add_child(tutorial_->pantalla());
}

void pantalla3::cierra_tutorial() {
  if (!tutorial_) return;
  // `volver` can re-enter here through the callback set in `formajuego_fn`; the inner call then
  // empties `tutorial_` before the outer one moves it.
  tutorial_->volver();
  platform::release_later(loop_, std::move(tutorial_));
}

void pantalla3::volverfn() {
  if (cerrado_) return;
  // Set before anything closes, so a repeated tap returns early.
  cerrado_ = true;
  cierra_pagina();
  cierra_tutorial();
  pantalla_->remove_from_parent();
  // The owner may drop this menu from the callback: run it from a copy.
  if (std::function<void()> cerrar = al_cerrar_) cerrar();
}

}  // namespace velmora::tutorial

/*
 * Builds the view of one ranking page: the player's own cell on top and a scrolling list below it,
 * whose rows come from a factory and are filled by the caller's callback. creaceldas has to run
 * before celdamia() is used; running it again swaps the list and keeps the own cell.
 */
#include "accounts/rankings/tablapuntlista.h"

#include "accounts/ui_helpers.h"

namespace velmora::accounts {
namespace {
constexpr double kListaY = 76;  // the list starts under the own cell
}

tablapuntlista::tablapuntlista(platform::EventLoop& loop, const platform::Library& library,
                               const platform::FetchPicture* carga_foto, std::uint64_t pantalla)
    : loop_(loop), library_(library), carga_foto_(carga_foto), pantalla_(pantalla),
      objeto_(crea(library, "tablapuntlista")) {}

void tablapuntlista::creaceldas(std::size_t n, RowFiller rellena) {
  // The old list leaves the display here, because replacing lista_ below drops this object's only
  // pointer to it.
  if (lista_) lista_->object()->remove_from_parent();
  // The factory keeps `this` for the library and the picture loader, so it must not run after this
  // table is gone.
  auto factory = [this, rellena = std::move(rellena)](std::size_t i) {
    celda fila(library_, carga_foto_);
    if (rellena) rellena(fila, i);
    return fila.objeto();
  };
  lista_ = std::make_unique<platform::List>(loop_, n, std::move(factory));
  lista_->object()->set_y(kListaY);
  if (!celdamia_) {
    celdamia_ = std::make_unique<celda>(library_, carga_foto_);
    celdamia_->resalta();
    objeto_->add_child(celdamia_->objeto());
  }
  objeto_->add_child(lista_->object());
}

}  // namespace velmora::accounts

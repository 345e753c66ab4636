#pragma once
// The rankings entry screen (library clips `eligepuntosapple` and
// `eligepuntosgoogle`): the player's won games and position in each of the
// five kinds from the score server's summary, waiting signs until it
// answers, and the entries tappable only then. An entry opens that kind's
// ranking list inside this screen; its back button comes back here. Without
// network the no-internet notice shows inside the screen and the entries
// stay untappable.
#include <functional>
#include <memory>

#include "accounts/rankings/pantallapuntuacioneslista.h"

namespace velmora::accounts {

class eligepuntos {
 public:
  eligepuntos(const RankingsContext& ctx, AccountKind cuenta, std::function<void()> volver);
  ~eligepuntos();
  const platform::DisplayObject::Ptr& pantalla() const { return pantalla_; }

  void completadatos(const Summary& resumen);
  void ioErrorHandler();
  void facilganadas() { abre_lista(0); }
  void facilfacilganadas() { abre_lista(1); }
  void medioganadas() { abre_lista(2); }
  void mediofacilganadas() { abre_lista(3); }
  void dificilganadas() { abre_lista(4); }

  pantallapuntuacioneslista* lista() const { return lista_.get(); }
  bool listo() const { return listo_; }

 private:
  void abre_lista(int i);
  void cierra_lista();

  RankingsContext ctx_;
  AccountKind cuenta_;
  platform::DisplayObject::Ptr pantalla_;
  std::unique_ptr<pantallapuntuacioneslista> lista_;
  std::vector<platform::DisplayObject::Ptr> avisos_;
  bool listo_ = false;
  PendingRequests pendientes_;
};

// The no-internet notice of the library at 70 % scale, centred in `sobre`;
// a tap on it removes it.
platform::DisplayObject::Ptr muestra_nointernet(const platform::Library& library, platform::DisplayObject& sobre);

}  // namespace velmora::accounts

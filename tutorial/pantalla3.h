#pragma once
// The rules menu `pantalla3`, shown over the main menu: five entries that open
// the four rules pages and the tutorial as its children, and a back button
// that closes it with whatever is open on it. Every entry builds its page
// afresh; nothing is remembered between visits.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "tutorial/modojuego.h"

namespace velmora::tutorial {

// Library names of the four rules pages.
inline constexpr std::string_view kPantFund = "pantfund";
inline constexpr std::string_view kPantSistPunt = "pantsistpunt";
inline constexpr std::string_view kPantUnJug = "pantunjug";
inline constexpr std::string_view kPantMultiJug = "pantmultijug";

class pantalla3 {
 public:
  // `lanza` reaches the tutorial's cards; `al_cerrar` runs after the back
  // button has closed the menu, and may destroy this object.
  pantalla3(platform::EventLoop& loop, const platform::Library& library, std::function<void()> lanza,
            std::function<void()> al_cerrar);
  ~pantalla3();
  pantalla3(const pantalla3&) = delete;
  pantalla3& operator=(const pantalla3&) = delete;

  const std::shared_ptr<platform::DisplayObject>& pantalla() const { return pantalla_; }
  // The page open on the menu, if any, and its library name.
  platform::DisplayObject* pagina() const { return pagina_.get(); }
  std::string_view nombre_pagina() const { return nombre_pagina_; }
  modojuego* tutorial() const { return tutorial_.get(); }

  void fundamentos_fn() { abre_pagina(kPantFund); }
  void puntuacion_fn() { abre_pagina(kPantSistPunt); }
  void unjugador_fn() { abre_pagina(kPantUnJug); }
  void multijugador_fn() { abre_pagina(kPantMultiJug); }
  void formajuego_fn();
  // Back button of the menu: closes it and everything open on it.
  void volverfn();

 private:
  void abre_pagina(std::string_view nombre);
  void cierra_pagina();
  void cierra_tutorial();
  void conecta(std::string_view control, void (pantalla3::*handler)());

  platform::EventLoop& loop_;
  const platform::Library& library_;
  std::function<void()> lanza_;
  std::function<void()> al_cerrar_;
  std::shared_ptr<platform::DisplayObject> pantalla_;
  std::shared_ptr<platform::DisplayObject> pagina_;
  std::string_view nombre_pagina_;
  std::unique_ptr<modojuego> tutorial_;
  bool cerrado_ = false;
};

}  // namespace velmora::tutorial

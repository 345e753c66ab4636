#pragma once
// The main menu `pantalla1`: the single-player, online, rules and rankings
// buttons, and the sign-in controls, which show the state of the account
// and change in place when a sign-in or sign-out finishes. The buttons call
// the handlers they are given; the menu decides nothing itself. The sign-in
// button's sparkle `faceanim` twinkles once every few seconds rather than
// all the time, so an idle menu does not redraw on every frame.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"

namespace velmora::shell {

struct Pantalla1Handlers {
  std::function<void()> cargaopciones;        // jugar_btcorta
  std::function<void()> cargaopcionesmulti;   // jugar_multi
  std::function<void()> inst;                 // instrucciones
  std::function<void()> cargapuntuaciones;    // puntosbt
  std::function<void()> logfacebook;          // facelogbt (Google sign-in)
  std::function<void()> logApple;             // ioslogin_bt
  std::function<void()> logoutfacebook;       // logoutfcbt
  std::function<void()> salirborrargooglefn;  // salirborrargooglebt
  std::function<void()> salirapplefn;         // salirapplebt
  std::function<void()> salirborrarapplefn;   // salirborrarapplebt
};

// What the sign-in controls show.
struct SignInState {
  bool conectadoGoogle = false;
  bool conectadoIos = false;
  // The Apple button may be offered: not Android and the service is supported.
  bool apple_available = false;
};

class pantalla1 {
 public:
  pantalla1(platform::EventLoop& loop, const platform::Library& library, Pantalla1Handlers handlers);
  ~pantalla1();
  pantalla1(const pantalla1&) = delete;
  pantalla1& operator=(const pantalla1&) = delete;

  const std::shared_ptr<platform::DisplayObject>& pantalla() const { return pantalla_; }
  // Google takes precedence over Apple; signed out offers the sign-in buttons.
  void muestra_sesion(const SignInState& estado);
  platform::DisplayObject* control(std::string_view name) const { return pantalla_->find(name); }

 private:
  void conecta(std::string_view control, const std::function<void()>& handler);
  void muestra(std::string_view control, bool visible);
  void destella();

  Pantalla1Handlers handlers_;
  std::shared_ptr<platform::DisplayObject> pantalla_;
  platform::Timer destello_;
};

}  // namespace velmora::shell

/*
 * Builds the main menu's display object and joins its named buttons to the handlers passed in. A
 * change of session only alters which controls are visible, so one object serves signed in and
 * signed out alike. A timer restarts the sparkle, which plays only while it is visible.
 */
#include "shell/pantalla1.h"

#include "platform/display/clip.h"
#include "table/table_screen.h"
#include "platform/widgets/button_tap.h"

namespace velmora::shell {

namespace {
constexpr platform::TimeMs kDestelloMs = 4000;
}  // namespace

pantalla1::pantalla1(platform::EventLoop& loop, const platform::Library& library, Pantalla1Handlers handlers)
    : handlers_(std::move(handlers)), pantalla_(library.create("pantalla1")), destello_(loop, kDestelloMs) {
  // Without the artwork an empty object stands in, so pantalla_ is not null and each lookup by
  // name just finds nothing.
  if (!pantalla_) pantalla_ = std::make_shared<platform::DisplayObject>();
  pantalla_->set_name("pantallauno");
  conecta("jugar_btcorta", handlers_.cargaopciones);
  conecta("jugar_multi", handlers_.cargaopcionesmulti);
  conecta("instrucciones", handlers_.inst);
  conecta("puntosbt", handlers_.cargapuntuaciones);
  conecta("facelogbt", handlers_.logfacebook);
  conecta("ioslogin_bt", handlers_.logApple);
  conecta("logoutfcbt", handlers_.logoutfacebook);
  conecta("salirborrargooglebt", handlers_.salirborrargooglefn);
  conecta("salirapplebt", handlers_.salirapplefn);
  conecta("salirborrarapplebt", handlers_.salirborrarapplefn);
  muestra_sesion({});
  destello_.attach([this] { destella(); });
  destello_.start();
  // The first twinkle does not wait for the timer.
  destella();
}

pantalla1::~pantalla1() {
  // The timer's callback captures this, so it is stopped before the members go.
  destello_.stop();
  pantalla_->remove_from_parent();
}

void pantalla1::destella() {
  auto* anim = pantalla_->find_as<platform::Clip>("faceanim");
  if (anim && anim->visible()) anim->play_from(1);
}

void pantalla1::conecta(std::string_view name, const std::function<void()>& handler) {
  platform::DisplayObject* c = control(name);
  if (!c) return;
  platform::set_button_tap(*c, handler);
}

void pantalla1::muestra(std::string_view name, bool visible) {
  if (platform::DisplayObject* c = control(name)) c->set_visible(visible);
}

// With both flags set, google is true while apple and fuera are false, so the Apple controls and
// the sign-in buttons stay hidden.
void pantalla1::muestra_sesion(const SignInState& e) {
  const bool google = e.conectadoGoogle;
  const bool apple = !google && e.conectadoIos;
  const bool fuera = !google && !apple;
  muestra("puntosbt", !fuera);
  muestra("logoutfcbt", google);
  muestra("salirborrargooglebt", google);
  muestra("salirapplebt", apple);
  muestra("salirborrarapplebt", apple);
  muestra("facelogbt", fuera);
  muestra("faceanim", fuera);
  muestra("ioslogin_bt", fuera && e.apple_available);
}

}  // namespace velmora::shell

/*
 * Finds controls by name under a root object and reads, writes, shows or wires them. Each helper
 * checks the lookup first, so a screen can address controls that its artwork does not have. Writes
 * to a missing control are dropped, and reads give false or an empty text.
 */
#include "accounts/ui_helpers.h"

#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "platform/widgets/button_tap.h"

namespace velmora::accounts {

platform::DisplayObject::Ptr crea(const platform::Library& library, std::string_view nombre) {
  auto objeto = library.create(nombre);
  return objeto ? objeto : std::make_shared<platform::DisplayObject>();
}

void escribe(platform::DisplayObject& raiz, std::string_view control, const std::string& texto) {
  if (auto* t = raiz.find_as<platform::TextField>(control)) t->set_text(texto);
}

void escribe_con_sombra(platform::DisplayObject& raiz, std::string_view control, const std::string& texto) {
  escribe(raiz, control, texto);
  // The shadow is looked up separately, so a control without one still gets its text.
  escribe(raiz, std::string(control) + "_sombra", texto);
}

void muestra(platform::DisplayObject& raiz, std::string_view control, bool visible) {
  auto* o = raiz.find(control);
  if (!o) return;
  o->set_visible(visible);
  // A hidden waiting sign stops turning, so an idle screen asks for no frames.
  if (auto* clip = dynamic_cast<platform::Clip*>(o); clip && clip->total_frames() > 1) {
    // Only clips with more than one frame are started or stopped; other controls just change
    // visibility.
    if (visible) clip->play();
    else clip->stop();
  }
}

bool visible(const platform::DisplayObject& raiz, std::string_view control) {
  auto* o = raiz.find(control);
  return o && o->visible();
}

std::string texto(const platform::DisplayObject& raiz, std::string_view control) {
  auto* t = raiz.find_as<platform::TextField>(control);
  // An empty result can mean an empty field or no such text field.
  return t ? t->text() : std::string();
}

void pulsa(platform::DisplayObject& raiz, std::string_view control, std::function<void()> handler) {
  if (auto* o = raiz.find(control)) platform::set_button_tap(*o, std::move(handler));
}

}  // namespace velmora::accounts

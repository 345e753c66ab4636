/*
 * Swaps a chat panel's text field for an input line, whose new name is how later calls find it.
 */
#include "online/widgets/linea_chat.h"

#include "online/widgets/mensaje_chat.h"

namespace velmora::online {

namespace {
constexpr const char* kLinea = "txt_input";
}

platform::TextInput* lineachat(const platform::DisplayObject& panel) {
  return panel.find_as<platform::TextInput>(kLinea);
}

platform::TextInput* preparalineachat(platform::DisplayObject& panel, std::function<void()> enviar,
                                      std::function<void()> cerrar) {
  // A repeated call returns the existing line and drops the new callbacks, so the first enviar and
  // cerrar stay in force.
  if (auto* hecha = lineachat(panel)) return hecha;
  auto* txt = panel.find_as<platform::TextField>("txt");
  auto linea = txt ? platform::TextInput::replace(*txt, longitudchat) : nullptr;
  if (!linea) return nullptr;
  linea->set_name(kLinea);
  linea->set_on_submit(std::move(enviar));
  linea->set_on_cancel(std::move(cerrar));
  return linea.get();
}

}  // namespace velmora::online

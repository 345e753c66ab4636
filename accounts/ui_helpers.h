#pragma once
// Small helpers the score screens use on their library objects: a control
// that is missing from the library is left alone, never a crash.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/display_object.h"
#include "platform/display/library.h"

namespace velmora::accounts {

// The named entry, or an empty object when the library lacks it.
platform::DisplayObject::Ptr crea(const platform::Library& library, std::string_view nombre);
void escribe(platform::DisplayObject& raiz, std::string_view control, const std::string& texto);
// The text and its `_sombra` copy beneath it.
void escribe_con_sombra(platform::DisplayObject& raiz, std::string_view control, const std::string& texto);
// Shows or hides a control; a clip of several pictures plays only while shown.
void muestra(platform::DisplayObject& raiz, std::string_view control, bool visible);
bool visible(const platform::DisplayObject& raiz, std::string_view control);
std::string texto(const platform::DisplayObject& raiz, std::string_view control);
// A button: `handler` on a tap (null: deaf), with its pressed picture.
void pulsa(platform::DisplayObject& raiz, std::string_view control, std::function<void()> handler);

}  // namespace velmora::accounts

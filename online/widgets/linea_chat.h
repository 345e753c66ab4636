#pragma once
// The line of a chat input panel (the lobby's `chat_mc1`, the table's
// `chat_mc`): the panel's text field `txt` becomes an input field of at
// most `longitudchat` characters the first time the panel is prepared;
// Enter then does what `enviar_bt` does and Esc what `cerrar_bt` does.
#include <functional>

#include "platform/display/display_object.h"
#include "platform/display/text_input.h"

namespace velmora::online {

// The panel's input line; null before it was prepared.
platform::TextInput* lineachat(const platform::DisplayObject& panel);
// Prepares the line once; null when the panel has no `txt`.
platform::TextInput* preparalineachat(platform::DisplayObject& panel, std::function<void()> enviar,
                                      std::function<void()> cerrar);

}  // namespace velmora::online

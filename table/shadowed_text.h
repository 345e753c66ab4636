#pragma once
// Texts on the table art may have a dark copy beneath them, named after the
// field with "_sombra" added, that gives the letters depth. Writing a field
// writes its copy too, so the two never disagree.
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/text_field.h"

namespace velmora::table {

inline void escribe(platform::DisplayObject& owner, const std::string& field, const std::string& text) {
  for (const std::string& name : {field, field + "_sombra"})
    if (auto* t = owner.find_as<platform::TextField>(name)) t->set_text(text);
}

}  // namespace velmora::table

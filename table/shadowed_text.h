#pragma once
// Texts on the table art may have a dark copy beneath them, named after the
// field with "_sombra" added, that gives the letters depth. Writing a field
// writes its copy too, so the two never disagree. A message that must stay on
// one line shrinks until it fits its box, keeping the middle of its line.
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/text_field.h"

namespace velmora::table {

inline void escribe(platform::DisplayObject& owner, const std::string& field, const std::string& text) {
  for (const std::string& name : {field, field + "_sombra"})
    if (auto* t = owner.find_as<platform::TextField>(name)) t->set_text(text);
}

// The owner must be on the stage already, so the stage's fonts measure the text.
inline void escribe_en_una_linea(platform::DisplayObject& owner, const std::string& field, const std::string& text,
                                 double smallest = 12) {
  for (const std::string& name : {field, field + "_sombra"}) {
    auto* t = owner.find_as<platform::TextField>(name);
    if (!t) continue;
    const double middle = t->y() + t->line_height() / 2;
    t->set_wrap(true);
    t->set_text(text);
    while (t->num_lines() > 1 && t->style().size > smallest) t->set_font_size(t->style().size - 1);
    t->set_y(middle - t->line_height() / 2);
  }
}

}  // namespace velmora::table

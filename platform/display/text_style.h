#pragma once
// How a text field's text looks.
#include "platform/display/color.h"

namespace velmora::platform {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  double size = 16;  // font size in stage units
  Color color = Color::rgb(0x000000);
  bool bold = false;
  TextAlign align = TextAlign::Left;
  bool operator==(const TextStyle&) const = default;
};

}  // namespace velmora::platform

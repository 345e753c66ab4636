/*
 * Turns a card's top-middle position into the top-left corner and size of its border.
 */
#include "table/border_shape.h"

namespace velmora::table {

platform::Rect border_box(BorderUse use, int tipobar, double x, double y, double width, double height) {
  if (uses_card_box(use, tipobar)) return {x - width / 2, y, width, height};
  return {x - width / 2 + 1.6, y, kFixedBorderWidth, kFixedBorderHeight};
}

}  // namespace velmora::table

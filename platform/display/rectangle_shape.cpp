/*
 * Stores the outline and fill of a rectangle and works out its bounds; each setter follows its
 * change with mark_changed().
 */
#include "platform/display/rectangle_shape.h"

namespace velmora::platform {

RectangleShape::RectangleShape(Rect rect, Color line_color, double line_width)
    : rect_(rect), line_color_(line_color), line_width_(line_width) {
  set_mouse_enabled(false);
}

void RectangleShape::set_rect(Rect rect) {
  rect_ = rect;
  mark_changed();
}
void RectangleShape::set_line_color(Color color) {
  line_color_ = color;
  mark_changed();
}
void RectangleShape::set_line_width(double width) {
  line_width_ = width;
  mark_changed();
}
void RectangleShape::set_fill(std::optional<Color> fill) {
  fill_ = fill;
  mark_changed();
}

std::optional<Rect> RectangleShape::content_bounds() const {
  // Half the line lies outside the edge: a 100 x 50 box at 10, 10 with line width 4 covers 104 x
  // 54 from 8, 8.
  double half = line_width_ / 2;
  return Rect{rect_.x - half, rect_.y - half, rect_.width + line_width_, rect_.height + line_width_};
}

}  // namespace velmora::platform

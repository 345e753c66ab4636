#pragma once
// A rectangle in local units, outlined in a colour and line width (the line is
// centred on the edge) and optionally filled. Lets the pointer through unless
// enabled, so a border round a card does not take the card's touches.
#include <optional>

#include "platform/display/color.h"
#include "platform/display/display_object.h"

namespace velmora::platform {

class RectangleShape : public DisplayObject {
 public:
  RectangleShape(Rect rect, Color line_color, double line_width);
  DisplayKind kind() const override { return DisplayKind::Rectangle; }

  const Rect& rect() const { return rect_; }
  void set_rect(Rect rect);
  Color line_color() const { return line_color_; }
  void set_line_color(Color color);
  double line_width() const { return line_width_; }
  void set_line_width(double width);
  const std::optional<Color>& fill() const { return fill_; }
  void set_fill(std::optional<Color> fill);

  std::optional<Rect> content_bounds() const override;

 private:
  Rect rect_;
  Color line_color_;
  double line_width_;
  std::optional<Color> fill_;
};

}  // namespace velmora::platform

/*
 * Holds a text field's text, style and box, and breaks the text into lines only when they are
 * asked for. Setters that can alter the breaks drop the cached lines, and a setter given the value
 * already held does nothing. Reading lines() fills the cache again through the current measurer,
 * and content_bounds() takes its height from the line count when no box height is set.
 */
#include "platform/display/text_field.h"

#include <algorithm>

#include "platform/display/stage.h"

namespace velmora::platform {

namespace {
const EstimatedTextMeasurer kEstimate;
}

TextField::TextField() { set_mouse_enabled(false); }

void TextField::set_text(std::string text) {
  if (text_ != text) { text_ = std::move(text); lines_.reset(); mark_changed(); }
}
void TextField::set_style(const TextStyle& style) {
  if (!(style_ == style)) { style_ = style; lines_.reset(); mark_changed(); }
}
void TextField::set_font_size(double size) {
  TextStyle s = style_;
  s.size = size;
  set_style(s);
}
void TextField::set_color(Color color) {
  TextStyle s = style_;
  s.color = color;
  set_style(s);
}
void TextField::set_bold(bool bold) {
  TextStyle s = style_;
  s.bold = bold;
  set_style(s);
}
void TextField::set_align(TextAlign align) {
  TextStyle s = style_;
  s.align = align;
  set_style(s);
}
void TextField::set_box_width(double width) {
  if (box_width_ != width) { box_width_ = width; lines_.reset(); mark_changed(); }
}
void TextField::set_box_height(double height) {
  // The box height plays no part in line breaking, so the cached lines stay.
  if (box_height_ != height) { box_height_ = height; mark_changed(); }
}
void TextField::set_wrap(bool wrap) {
  if (wrap_ != wrap) { wrap_ = wrap; lines_.reset(); mark_changed(); }
}

const TextMeasurer& TextField::measurer() const {
  const Stage* s = stage();
  return s ? s->text_measurer() : kEstimate;
}

const std::vector<std::string>& TextField::lines() const {
  const TextMeasurer& m = measurer();
  // The cache remembers its measurer, so lines broken with the estimate are redone once a stage
  // supplies another. Without wrapping a width of 0 is passed, which breaks at newlines only.
  if (!lines_ || lines_->measurer != &m) lines_ = Lines{&m, break_lines(text_, style_, wrap_ ? box_width_ : 0, m)};
  return lines_->lines;
}

double TextField::line_height() const { return measurer().line_height(style_); }

std::optional<Rect> TextField::content_bounds() const {
  // Three lines at size 16 and a line height of 1.2 times the size give 57.6.
  double h = box_height_ > 0 ? box_height_ : line_height() * std::max(1, num_lines());
  return Rect{0, 0, box_width_, h};
}

}  // namespace velmora::platform

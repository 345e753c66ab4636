#pragma once
// A text field: UTF-8 text in a box whose top-left corner is the object's
// position. Alignment works inside the box width; with wrapping on, lines break
// at that width. Text fields let the pointer through unless enabled.
#include <optional>
#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/text_measurer.h"
#include "platform/display/text_style.h"

namespace velmora::platform {

class TextField : public DisplayObject {
 public:
  TextField();
  DisplayKind kind() const override { return DisplayKind::Text; }

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  const TextStyle& style() const { return style_; }
  void set_style(const TextStyle& style);
  void set_font_size(double size);
  void set_color(Color color);
  void set_bold(bool bold);
  void set_align(TextAlign align);
  double box_width() const { return box_width_; }
  void set_box_width(double width);
  // 0: as tall as the text.
  double box_height() const { return box_height_; }
  void set_box_height(double height);
  bool wrap() const { return wrap_; }
  void set_wrap(bool wrap);

  // The text broken into lines, measured with the stage's text measurer.
  const std::vector<std::string>& lines() const;
  int num_lines() const { return static_cast<int>(lines().size()); }
  double line_height() const;

  std::optional<Rect> content_bounds() const override;

 private:
  const TextMeasurer& measurer() const;
  // Breaking measures every word: the lines are kept until what they depend on changes.
  struct Lines {
    const TextMeasurer* measurer = nullptr;
    std::vector<std::string> lines;
  };
  mutable std::optional<Lines> lines_;
  std::string text_;
  TextStyle style_;
  double box_width_ = 100;
  double box_height_ = 0;
  bool wrap_ = false;
};

}  // namespace velmora::platform

#pragma once
// A single-line input field: UTF-8 text with a caret, typed into while it
// holds the stage's keyboard focus. It takes the place of a text field drawn
// in the library (same parent, position, style and width), which then shows
// the text from inside it, so screens describe their input lines as any
// other text. Text wider than the field scrolls to keep the caret in sight.
// Enter submits, Esc cancels (or only drops the focus when nothing listens);
// a press on the field gives it the focus and puts the caret there.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/display_object.h"
#include "platform/display/key.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/text_field.h"
#include "platform/display/text_measurer.h"

namespace velmora::platform {

class TextInput : public DisplayObject {
 public:
  // The input now standing where `field` stood; null when it has no parent.
  static std::shared_ptr<TextInput> replace(TextField& field, std::size_t max_chars);
  TextInput(std::shared_ptr<TextField> field, std::size_t max_chars);

  const std::string& text() const { return text_; }
  // Cut to the longest allowed; the caret goes to its end.
  void set_text(std::string_view text);
  std::size_t max_chars() const { return max_chars_; }
  // Byte offset of the caret in text().
  std::size_t caret() const { return caret_; }
  // Characters being composed by an input method, not yet typed.
  const std::string& composition() const { return composition_; }
  // The text field it replaced: hidden, it holds the text as shown (with
  // the composition) for whoever reads it.
  TextField& field() const { return *field_; }
  // How far the text is scrolled to the left, in local units.
  double scroll() const { return scroll_; }

  void set_on_submit(std::function<void()> handler) { on_submit_ = std::move(handler); }
  void set_on_cancel(std::function<void()> handler) { on_cancel_ = std::move(handler); }

  // Takes or gives up the stage's keyboard focus (nothing off the stage).
  void focus();
  void blur();
  bool focused() const { return focused_; }

  // What the keyboard focus hands on while this field holds it.
  void key(const KeyEvent& e);
  void insert(std::string_view typed);
  void set_composition(std::string_view composing);
  void focus_changed(bool focused);

  std::optional<Rect> content_bounds() const override;

 private:
  void show();
  void place(TextField& part, const std::string& text, double at);
  const TextMeasurer& measurer() const;
  double width_of(std::string_view text) const;
  double height() const;
  void move_caret(std::size_t to);
  void erase(std::size_t from, std::size_t to);
  void press_at(Point stage_point);

  std::shared_ptr<TextField> field_, before_, after_;
  std::shared_ptr<RectangleShape> caret_mark_;
  EstimatedTextMeasurer estimate_;
  std::string text_, composition_;
  std::size_t caret_ = 0;
  std::size_t max_chars_;
  double scroll_ = 0;
  bool focused_ = false;
  std::function<void()> on_submit_, on_cancel_;
};

}  // namespace velmora::platform

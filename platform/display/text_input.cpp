#include "platform/display/text_input.h"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.h"
#include "platform/display/text_input_utf8.h"

namespace velmora::platform {

namespace {
constexpr double kCaretWidth = 1.5;
}  // namespace

std::shared_ptr<TextInput> TextInput::replace(TextField& field, std::size_t max_chars) {
  DisplayObject* parent = field.parent();
  if (!parent) return nullptr;
  const int index = parent->child_index(field);
  const Point at{field.x(), field.y()};
  auto shared = std::static_pointer_cast<TextField>(parent->shared_child(field));
  auto input = std::make_shared<TextInput>(shared, max_chars);
  input->set_name(field.name() + "_input");
  input->set_position(at.x, at.y);
  parent->add_child_at(input, static_cast<std::size_t>(index));
  input->set_text(field.text());
  return input;
}

TextInput::TextInput(std::shared_ptr<TextField> field, std::size_t max_chars)
    : field_(std::move(field)), max_chars_(max_chars) {
  const double w = field_->box_width();
  // The field keeps the whole text for whoever reads it; two parts draw it.
  field_->set_position(0, 0);
  field_->set_visible(false);
  add_child(field_);
  for (auto* part : {&before_, &after_}) {
    *part = std::make_shared<TextField>();
    (*part)->set_style(field_->style());
    add_child(*part);
  }
  before_->set_align(TextAlign::Right);
  after_->set_align(TextAlign::Left);
  caret_mark_ = std::make_shared<RectangleShape>(Rect{0, 0, kCaretWidth, height()}, field_->style().color, 0);
  caret_mark_->set_fill(field_->style().color);
  caret_mark_->set_visible(false);
  add_child(caret_mark_);
  // The box stays the field's, however long the text grows inside it.
  set_mask(Rect{0, -2, w, height() + 4});
  set_on_press([this](const PointerEvent& e) { press_at(e.stage_point); });
  show();
}

void TextInput::set_text(std::string_view text) {
  text_ = typed_characters(text, max_chars_);
  composition_.clear();
  caret_ = text_.size();
  show();
}

void TextInput::focus() {
  if (Stage* s = stage()) s->keyboard().give(*this);
}

void TextInput::blur() {
  if (Stage* s = stage(); s && s->keyboard().current() == this) s->keyboard().clear();
  else focus_changed(false);
}

void TextInput::focus_changed(bool focused) {
  focused_ = focused;
  if (!focused) composition_.clear();
  show();
}

void TextInput::key(const KeyEvent& e) {
  // An input method composing owns the editing keys.
  if (!e.down || !composition_.empty()) return;
  switch (e.key) {
    case Key::enter: if (!e.repeat && on_submit_) on_submit_(); break;
    case Key::escape:
      if (e.repeat) break;
      if (on_cancel_) on_cancel_();
      else blur();
      break;
    case Key::backspace: erase(previous_character(text_, caret_), caret_); break;
    case Key::del: erase(caret_, next_character(text_, caret_)); break;
    case Key::left: move_caret(previous_character(text_, caret_)); break;
    case Key::right: move_caret(next_character(text_, caret_)); break;
    case Key::home: move_caret(0); break;
    case Key::end: move_caret(text_.size()); break;
    default: break;  // typed characters come as text
  }
}

void TextInput::insert(std::string_view typed) {
  composition_.clear();
  const std::size_t room = max_chars_ - std::min(max_chars_, count_characters(text_));
  const std::string add = typed_characters(typed, room);
  text_.insert(caret_, add);
  caret_ += add.size();
  show();
}

void TextInput::set_composition(std::string_view composing) {
  composition_ = typed_characters(composing, max_chars_);
  show();
}

std::optional<Rect> TextInput::content_bounds() const { return Rect{0, 0, mask()->width, height()}; }

// The stage's fonts once on a stage; an estimate before.
const TextMeasurer& TextInput::measurer() const {
  const Stage* s = stage();
  return s ? s->text_measurer() : estimate_;
}

double TextInput::width_of(std::string_view text) const { return measurer().line_width(text, field_->style()); }

double TextInput::height() const { return measurer().line_height(field_->style()); }

void TextInput::move_caret(std::size_t to) {
  caret_ = std::min(to, text_.size());
  show();
}

void TextInput::erase(std::size_t from, std::size_t to) {
  if (from >= to) return;
  text_.erase(from, to - from);
  caret_ = from;
  show();
}

// The caret goes to the character boundary nearest the press.
void TextInput::press_at(Point stage_point) {
  focus();
  const double x = global_to_local(stage_point).x + scroll_;
  std::size_t best = 0;
  double best_distance = std::abs(x);
  for (std::size_t at = next_character(text_, 0); at <= text_.size(); at = next_character(text_, at)) {
    const double d = std::abs(width_of(std::string_view(text_).substr(0, at)) - x);
    if (d < best_distance) best = at, best_distance = d;
    if (at == text_.size()) break;
  }
  move_caret(best);
}

// Text, caret and scroll: the caret stays inside the box, and the text
// never scrolls further than its end needs. The text before the caret is
// drawn right-aligned up to it and the rest from it, so the glyphs beside
// the caret touch it even where the drawn text is a little wider or
// narrower than measured (fonts drawn at whole pixel sizes).
void TextInput::show() {
  const std::string before = text_.substr(0, caret_) + composition_;
  const std::string after = text_.substr(caret_);
  const double box = mask()->width;
  const double caret_x = width_of(before);
  const double full = caret_x + width_of(after);
  if (caret_x - scroll_ > box - kCaretWidth) scroll_ = caret_x - box + kCaretWidth;
  if (caret_x < scroll_) scroll_ = caret_x;
  scroll_ = std::clamp(scroll_, 0.0, std::max(0.0, full + kCaretWidth - box));
  const double at = caret_x - scroll_;
  field_->set_text(before + after);
  place(*before_, before, at);
  place(*after_, after, at);
  caret_mark_->set_rect(Rect{0, 0, kCaretWidth, height()});
  caret_mark_->set_x(std::max(0.0, at - kCaretWidth / 2));
  caret_mark_->set_visible(focused_);
}

// A part's box is roomier than its measured text, which it may outgrow when drawn.
void TextInput::place(TextField& part, const std::string& text, double at) {
  const double room = width_of(text) * 1.25 + 20;
  part.set_text(text);
  part.set_box_width(room);
  part.set_x(part.style().align == TextAlign::Right ? at - room : at);
}

}  // namespace velmora::platform

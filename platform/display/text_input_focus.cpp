/*
 * Routes keys, typed text and compositions to the one input that holds the focus, and tells a
 * listener when focus appears or goes. The input is held weakly, so each use locks it first and a
 * destroyed input counts as none. had_focus_ remembers what the listener was last told, apart from
 * whether the input still exists.
 */
#include "platform/display/text_input_focus.h"

#include "platform/display/stage.h"
#include "platform/display/text_input.h"

namespace velmora::platform {

std::shared_ptr<TextInput> TextInputFocus::held() const {
  // The cast holds because give() alone stores an object here, and it takes a TextInput.
  return std::static_pointer_cast<TextInput>(input_.lock());
}

TextInput* TextInputFocus::current() const { return held().get(); }

void TextInputFocus::give(TextInput& input) {
  auto before = held();
  if (before.get() == &input) return;
  input_ = input.weak_from_this();
  if (before) before->focus_changed(false);
  input.focus_changed(true);
  // Moving from one field to another leaves had_focus_ true, so the listener hears nothing.
  if (!had_focus_ && on_change_) on_change_(true);
  had_focus_ = true;
}

void TextInputFocus::clear() {
  auto before = held();
  input_.reset();
  if (before) before->focus_changed(false);
  if (had_focus_ && on_change_) on_change_(false);
  had_focus_ = false;
}

// The field is kept alive while its handlers run: Enter may close its panel.
bool TextInputFocus::key(const KeyEvent& e) {
  auto input = held();
  if (input) input->key(e);
  return input != nullptr;
}

bool TextInputFocus::text(std::string_view typed) {
  auto input = held();
  if (input) input->insert(typed);
  return input != nullptr;
}

bool TextInputFocus::composition(std::string_view composing) {
  auto input = held();
  if (input) input->set_composition(composing);
  return input != nullptr;
}

void TextInputFocus::pointer_down(const DisplayObject* target) {
  auto input = held();
  if (!input) return;
  // A press on a child of the input, such as its drawn text, counts as a press on the input.
  for (const DisplayObject* n = target; n; n = n->parent())
    if (n == input.get()) return;
  clear();
}

void TextInputFocus::drop_if_detached(const Stage& stage) {
  auto input = held();
  // A destroyed input leaves had_focus_ true, and this is where the listener then learns that the
  // focus went.
  if (had_focus_ && (!input || input->stage() != &stage)) clear();
}

}  // namespace velmora::platform

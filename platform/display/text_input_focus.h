#pragma once
// The stage's keyboard focus: at most one input field at a time gets the
// keys and the typed text. The window backend listens for the focus coming
// and going, to have the system deliver text (and show its input method)
// only while a field wants it. A press anywhere but on the field, or the
// field leaving the stage, takes the focus away.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/display/key.h"

namespace velmora::platform {

class DisplayObject;
class Stage;
class TextInput;

class TextInputFocus {
 public:
  TextInput* current() const;
  void give(TextInput& input);
  void clear();
  // true when a field takes the focus and none held it, false when it goes.
  void set_on_change(std::function<void(bool)> handler) { on_change_ = std::move(handler); }

  // Input for the focused field; false when there is none (the key is the app's).
  bool key(const KeyEvent& e);
  bool text(std::string_view typed);
  bool composition(std::string_view composing);

  // Called by the stage.
  void pointer_down(const DisplayObject* target);
  void drop_if_detached(const Stage& stage);

 private:
  std::shared_ptr<TextInput> held() const;
  std::weak_ptr<DisplayObject> input_;
  bool had_focus_ = false;
  std::function<void(bool)> on_change_;
};

}  // namespace velmora::platform

#pragma once
// The exit dialog `cuadrosal` at (117, 480) with its yes (`sibt`) and no
// (`nobt`) buttons. While it is open it is raised to the top of the table
// screen on every displayed frame, so no card, banner or border covers it,
// and it takes the keyboard: Enter is its yes, Esc its no.
#include <functional>
#include <memory>

#include "platform/display/display_object.h"
#include "platform/display/key.h"
#include "platform/loop/frame_subscription.h"
#include "table/table_screen.h"

namespace velmora::table {

class ExitDialog {
 public:
  ExitDialog(TableScreen& screen, std::function<void()> salirsi, std::function<void()> salirno);
  ~ExitDialog();
  ExitDialog(const ExitDialog&) = delete;
  ExitDialog& operator=(const ExitDialog&) = delete;

  platform::DisplayObject& object() { return *object_; }
  // A key pressed while the dialog is open; nothing behind it sees any.
  void key(platform::Key k);

 private:
  std::function<void()> salirsi_, salirno_;
  std::shared_ptr<platform::DisplayObject> object_;
  platform::FrameSubscription muestrasalir_;
};

}  // namespace velmora::table

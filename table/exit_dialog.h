#pragma once
// The exit dialog `cuadrosal` at (117, 480) with its yes (`sibt`) and no
// (`nobt`) buttons. While it is open it is raised to the top of the table
// screen on every displayed frame, so no card, banner or border covers it.
#include <functional>
#include <memory>

#include "platform/display/display_object.h"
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

 private:
  std::shared_ptr<platform::DisplayObject> object_;
  platform::FrameSubscription muestrasalir_;
};

}  // namespace velmora::table

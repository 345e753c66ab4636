#pragma once
// Desktop lifecycle: keep-awake is handed to whoever owns the window (it stops
// the screen saver); the app always runs in the background on a desktop. The
// window backend reports the window coming to the front or leaving it
// (focus gained / lost, minimised), on the loop thread; only real changes
// reach the handlers. The app starts in front.

#include <functional>

#include "platform/services/app_lifecycle.h"

namespace velmora::platform {

class DesktopLifecycle final : public AppLifecycle {
 public:
  explicit DesktopLifecycle(std::function<void()> keep_screen_awake = {});

  void keep_awake() override;
  void allow_background_execution() override {}
  void on_activate(std::function<void()> handler) override { on_activate_ = std::move(handler); }
  void on_deactivate(std::function<void()> handler) override {
    on_deactivate_ = std::move(handler);
  }

  void window_to_front();
  void window_to_back();
  bool in_front() const { return in_front_; }

 private:
  std::function<void()> keep_screen_awake_;
  std::function<void()> on_activate_;
  std::function<void()> on_deactivate_;
  bool in_front_ = true;
};

}  // namespace velmora::platform

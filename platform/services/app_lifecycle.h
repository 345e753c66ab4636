#pragma once
// The application's place on the device: keep the screen awake, keep running
// in the background, and the activate / deactivate events (the app came to
// the front / left it). Events arrive on the app's event loop; subscribing
// again replaces the handler.

#include <functional>

namespace velmora::platform {

class AppLifecycle {
 public:
  virtual ~AppLifecycle() = default;
  virtual void keep_awake() = 0;
  virtual void allow_background_execution() = 0;
  virtual void on_activate(std::function<void()> handler) = 0;
  virtual void on_deactivate(std::function<void()> handler) = 0;
};

}  // namespace velmora::platform

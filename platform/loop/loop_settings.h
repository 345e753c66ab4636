#pragma once
// Settings of an event loop: the rate of displayed frames, and how fast the
// wall-clock loop's time runs.
namespace velmora::platform {

struct LoopSettings {
  // Displayed frames per second; frame n falls at n * 1000 / fps ms (integer ms).
  int frames_per_second = 60;
  // Loop ms per wall-clock ms (RealEventLoop only). Above 1 only for headless
  // checks that play whole games faster than a person could watch them.
  double time_scale = 1;
  // Sleep through frames that would show nothing new (see EventLoop). The
  // wall-clock loop always does; on the virtual clock tests see every frame.
  bool skip_idle_frames = false;
};

}  // namespace velmora::platform

#pragma once
// Settings of an event loop: the rate of displayed frames.
namespace velmora::platform {

struct LoopSettings {
  // Displayed frames per second; frame n falls at n * 1000 / fps ms (integer ms).
  int frames_per_second = 60;
};

}  // namespace velmora::platform

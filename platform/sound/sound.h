#pragma once
// Playback of the app's named sounds at a volume, with a stop and an end
// event. A backend that could not open an audio device says so through
// available() and error(); every play then does nothing and returns 0, so the
// game goes on silently. End events arrive on the app's event loop, once per
// playback that ran to its end; a stopped playback gets none, and a looping
// one ends only by being stopped.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {

// One playback; 0 means nothing is playing.
using PlaybackId = std::uint64_t;

enum class Repeat { once, loop };

class Sound {
 public:
  virtual ~Sound() = default;

  virtual bool available() const = 0;
  // Why the backend is silent; empty while available.
  virtual std::string error() const = 0;

  // Starts the named sound at `volume` (0..1, clamped). `on_end` runs on the
  // event loop when the sound has played to its end. Returns 0 when nothing
  // plays: unknown name, no device, no free channel.
  virtual PlaybackId play(std::string_view name, double volume, Repeat repeat = Repeat::once,
                          std::function<void()> on_end = {}) = 0;
  // Stops one playback (nothing happens for one that has ended).
  virtual void stop(PlaybackId id) = 0;
  virtual void stop_all() = 0;
  virtual bool playing(PlaybackId id) const = 0;
};

}  // namespace velmora::platform

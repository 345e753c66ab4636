#pragma once
// Which playback each mixer channel is sounding, shared between the event
// loop (which starts and stops playbacks) and SDL_mixer's audio thread (which
// reports finished channels). SDL_mixer's finished-channel hook carries no
// user data, so the hook reaches the registry of the one open device through
// a single pointer installed while the device is open.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/sound/sound.h"

namespace velmora::platform {

class ChannelRegistry {
 public:
  using Finished = std::function<void(PlaybackId)>;

  ChannelRegistry(int channels, Finished finished);

  void assign(int channel, PlaybackId id);
  // Clears the channel if it still sounds `id`; true when it did.
  bool release(int channel, PlaybackId id);
  // Called from the audio thread when a channel falls silent.
  void channel_done(int channel);

  // The registry the mixer's hook reports to; null while no device is open.
  static bool install(ChannelRegistry* registry);
  static void uninstall(ChannelRegistry* registry);
  static void on_channel_finished(int channel);

 private:
  std::mutex mutex_;
  std::vector<PlaybackId> ids_;
  Finished finished_;
};

}  // namespace velmora::platform

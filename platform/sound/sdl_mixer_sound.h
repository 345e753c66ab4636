#pragma once
// The desktop sound backend on SDL_mixer. At construction it opens the audio
// device and starts synthesizing the sound library on a worker (the music
// first, since the menu plays it at once); each sound becomes a mixer chunk
// the first time it is played. When no
// device can be opened (servers, CI) it stays silent and error() says why.
// End events come from SDL_mixer's audio thread and are handed to `post`,
// which must run them on the app's event loop (EventLoop::post does).
// Only one instance can hold the device at a time; a second one is silent.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sound/background_synthesis.h"
#include "platform/sound/sound.h"

struct Mix_Chunk;

namespace velmora::platform {

class ChannelRegistry;

class SdlMixerSound : public Sound {
 public:
  using PostToLoop = std::function<void(std::function<void()>)>;

  explicit SdlMixerSound(PostToLoop post);
  ~SdlMixerSound() override;
  SdlMixerSound(const SdlMixerSound&) = delete;
  SdlMixerSound& operator=(const SdlMixerSound&) = delete;

  bool available() const override { return open_; }
  std::string error() const override { return error_; }
  PlaybackId play(std::string_view name, double volume, Repeat repeat = Repeat::once,
                  std::function<void()> on_end = {}) override;
  void stop(PlaybackId id) override;
  void stop_all() override;
  bool playing(PlaybackId id) const override;

  // Milliseconds the worker spent synthesizing the library (0 when silent);
  // waits for it to finish.
  double synthesis_ms() const;

 private:
  struct Playback {
    int channel;
    std::function<void()> on_end;
  };
  using Playbacks = std::map<PlaybackId, Playback>;

  bool open_device();
  Mix_Chunk* chunk(std::string_view name);
  void close_device();

  PostToLoop post_;
  bool open_ = false;
  std::unique_ptr<ChannelRegistry> registry_;
  std::string error_;
  std::unique_ptr<BackgroundSynthesis> synthesis_;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
  // Shared with the end tasks posted to the loop, which may outlive us.
  std::shared_ptr<Playbacks> playbacks_ = std::make_shared<Playbacks>();
  PlaybackId next_id_ = 1;
};

}  // namespace velmora::platform

/*
 * Plays named sounds on mixer channels and carries their ends back to the event loop. play()
 * fetches or builds the chunk, starts it on a free channel and files the playback under a new id,
 * in playbacks_ for the loop and in the registry for the audio thread. When a channel ends, the
 * registry turns its number into an id and posts a task that removes the playback and then runs
 * its on_end. playbacks_ has no lock, so calls to this class belong on the thread that runs those
 * tasks.
 */
#include "platform/sound/sdl_mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sound/channel_registry.h"
#include "platform/sound/sound_names.h"
#include "platform/sound/sound_recipes.h"
#include "platform/sound/wav_encoding.h"

namespace velmora::platform {
namespace {

constexpr int kChannels = 16;

// Without a sound card ALSA can only fail, and it spends about 100 ms of
// start-up parsing its configuration to do so; sound servers are still worth
// asking. A driver the user names in SDL_AUDIODRIVER always wins.
void skip_absent_sound_card() {
  if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::filesystem::exists("/dev/snd")) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string_view d = SDL_GetAudioDriver(i);
    if (d == "alsa" || d == "dsp" || d == "disk" || d == "dummy") continue;
    drivers += (drivers.empty() ? "" : ",") + std::string(d);
  }
  // From pulseaudio, alsa and dummy the hint becomes pulseaudio; with nothing left, SDL keeps its
  // own choice.
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
}

}  // namespace

SdlMixerSound::SdlMixerSound(PostToLoop post) : post_(std::move(post)) {
  std::weak_ptr<Playbacks> weak = playbacks_;
  PostToLoop poster = post_;
  registry_ = std::make_unique<ChannelRegistry>(kChannels, [weak, poster](PlaybackId id) {
    if (!poster) return;
    // Runs on the audio thread, so it posts just the id; the weak pointer makes a task that
    // outlives the object do nothing.
    poster([weak, id] {
      auto playbacks = weak.lock();
      if (!playbacks) return;
      auto found = playbacks->find(id);
      if (found == playbacks->end()) return;  // stopped meanwhile
      std::function<void()> on_end = std::move(found->second.on_end);
      // Erased before on_end runs, so the callback sees the playback as over and may start
      // another.
      playbacks->erase(found);
      if (on_end) on_end();
    });
  });
  if (!ChannelRegistry::install(registry_.get())) {
    error_ = "the audio device is already in use by this app";
    return;
  }
  if (!open_device()) {
    ChannelRegistry::uninstall(registry_.get());
    return;
  }
  std::vector<std::string_view> order{kSoundFondo};
  for (std::string_view name : kSoundNames)
    if (name != kSoundFondo) order.push_back(name);
  synthesis_ = std::make_unique<BackgroundSynthesis>(std::move(order));
  open_ = true;
}

// After the device closes, destroying synthesis_ joins the worker, so this can wait for sounds
// still being made.
SdlMixerSound::~SdlMixerSound() {
  if (open_) close_device();
}

bool SdlMixerSound::open_device() {
  skip_absent_sound_card();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error_ = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ChannelFinished(&ChannelRegistry::on_channel_finished);
  return true;
}

Mix_Chunk* SdlMixerSound::chunk(std::string_view name) {
  if (auto found = chunks_.find(name); found != chunks_.end()) return found->second;
  // take() gives the bytes once, so the chunk made from them is kept in chunks_.
  const BackgroundSynthesis::Wav wav = synthesis_->take(name);
  if (wav.empty()) return nullptr;
  Mix_Chunk* made = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!made) {
    error_ = std::string("cannot load sound ") + std::string(name) + ": " + Mix_GetError();
    return nullptr;
  }
  chunks_.emplace(std::string(name), made);
  return made;
}

double SdlMixerSound::synthesis_ms() const { return synthesis_ ? synthesis_->total_ms() : 0; }

void SdlMixerSound::close_device() {
  // Unhooked first so that halting reports no ends; chunks are freed after the halt because a
  // sounding channel reads from them.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ChannelRegistry::uninstall(registry_.get());
  playbacks_->clear();
  open_ = false;
}

PlaybackId SdlMixerSound::play(std::string_view name, double volume, Repeat repeat,
                               std::function<void()> on_end) {
  if (!open_) return 0;
  Mix_Chunk* sound = chunk(name);
  if (!sound) return 0;
  // With all channels busy the new sound is dropped and none is cut off.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return 0;
  // Set before starting so the first samples already have the right level.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, sound, repeat == Repeat::loop ? -1 : 0) < 0) return 0;
  PlaybackId id = next_id_++;
  (*playbacks_)[id] = {channel, std::move(on_end)};
  registry_->assign(channel, id);
  return id;
}

void SdlMixerSound::stop(PlaybackId id) {
  auto found = playbacks_->find(id);
  if (found == playbacks_->end()) return;
  int channel = found->second.channel;
  // Erased first, so an end task already posted finds nothing. If the hook has already cleared the
  // channel, release() fails and the channel, perhaps sounding something newer, is not halted.
  playbacks_->erase(found);
  // Halting runs the finished hook at once; the released channel reports nothing.
  if (registry_->release(channel, id)) Mix_HaltChannel(channel);
}

void SdlMixerSound::stop_all() {
  // Ids are copied because stop() erases from the map being walked.
  std::vector<PlaybackId> ids;
  for (const auto& entry : *playbacks_) ids.push_back(entry.first);
  for (PlaybackId id : ids) stop(id);
}

// Stays true after the last sample until the posted end task has run.
bool SdlMixerSound::playing(PlaybackId id) const { return playbacks_->count(id) != 0; }

}  // namespace velmora::platform

/*
 * Keeps records in play order, whose stopped and ended flags decide what playing(), stop() and
 * finish() do, and a separate map of end events still due. stop() drops the event unrun, while
 * finish() runs it within the call.
 */
#include "platform/sound/recording_sound.h"

#include <algorithm>

#include "platform/sound/sound_names.h"

namespace velmora::platform {

RecordingSound::RecordingSound(bool has_device) : has_device_(has_device) {}

std::string RecordingSound::error() const {
  return has_device_ ? std::string() : std::string("no audio device");
}

PlaybackId RecordingSound::play(std::string_view name, double volume, Repeat repeat,
                                std::function<void()> on_end) {
  bool known = std::find(kSoundNames.begin(), kSoundNames.end(), name) != kSoundNames.end();
  // A refused play leaves no record and uses up no id.
  if (!has_device_ || !known) return 0;
  PlaybackId id = next_id_++;
  plays_.push_back({id, std::string(name), std::clamp(volume, 0.0, 1.0), repeat});
  if (on_end) end_events_[id] = std::move(on_end);
  return id;
}

// The pointer holds until the next play(), which may move the records.
PlayRecord* RecordingSound::find(PlaybackId id) {
  for (PlayRecord& r : plays_) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

void RecordingSound::stop(PlaybackId id) {
  PlayRecord* r = find(id);
  if (!r || r->ended || r->stopped) return;
  r->stopped = true;
  end_events_.erase(id);
}

void RecordingSound::stop_all() {
  for (PlayRecord& r : plays_) stop(r.id);
}

bool RecordingSound::playing(PlaybackId id) const {
  for (const PlayRecord& r : plays_) {
    if (r.id == id) return !r.stopped && !r.ended;
  }
  return false;
}

bool RecordingSound::finish(PlaybackId id) {
  PlayRecord* r = find(id);
  if (!r || r->stopped || r->ended || r->repeat == Repeat::loop) return false;
  r->ended = true;
  auto event = end_events_.find(id);
  if (event == end_events_.end()) return true;
  // Moved out and erased before the call, since the event may itself play or stop sounds and
  // change the map; r is not used afterwards, as plays_ may have grown.
  std::function<void()> run = std::move(event->second);
  end_events_.erase(event);
  run();
  return true;
}

std::vector<std::string> RecordingSound::names() const {
  std::vector<std::string> out;
  for (const PlayRecord& r : plays_) out.push_back(r.name);
  return out;
}

}  // namespace velmora::platform

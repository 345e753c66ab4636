#pragma once
// A sound backend for tests: plays nothing, records every play with its
// volume and repeat, and lets the test end a playback (the end event then
// runs at once, as the loop would run it). It can pretend to have no device.
#include <map>
#include <string>
#include <vector>

#include "platform/sound/sound.h"

namespace velmora::platform {

struct PlayRecord {
  PlaybackId id;
  std::string name;
  double volume;
  Repeat repeat;
  bool stopped = false;
  bool ended = false;
};

class RecordingSound : public Sound {
 public:
  // Without a device every play is refused, as the real backend would.
  explicit RecordingSound(bool has_device = true);

  bool available() const override { return has_device_; }
  std::string error() const override;
  PlaybackId play(std::string_view name, double volume, Repeat repeat = Repeat::once,
                  std::function<void()> on_end = {}) override;
  void stop(PlaybackId id) override;
  void stop_all() override;
  bool playing(PlaybackId id) const override;

  // Plays the sound to its end: runs its end event unless it was stopped or
  // loops. False when there was nothing to end.
  bool finish(PlaybackId id);

  const std::vector<PlayRecord>& plays() const { return plays_; }
  // The names played so far, in order.
  std::vector<std::string> names() const;

 private:
  PlayRecord* find(PlaybackId id);
  bool has_device_;
  PlaybackId next_id_ = 1;
  std::vector<PlayRecord> plays_;
  std::map<PlaybackId, std::function<void()>> end_events_;
};

}  // namespace velmora::platform

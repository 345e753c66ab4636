#pragma once
// Playback by sound name for callers that stop a sound by the name they
// played it with: the last playback of each name is remembered, and a stop
// of that name ends it (nothing happens when it has ended already).
#include <map>
#include <string>
#include <string_view>

#include "platform/sound/sound.h"

namespace velmora::platform {

class NamedPlaybacks {
 public:
  explicit NamedPlaybacks(Sound& sound) : sound_(sound) {}

  PlaybackId play(std::string_view name, double volume);
  void stop(std::string_view name);

 private:
  Sound& sound_;
  std::map<std::string, PlaybackId, std::less<>> last_;
};

}  // namespace velmora::platform

#pragma once
// The background music: a gentle guitar loop of plucked strings over the
// descending cadence A minor, G, F, E, about 23 s, made so that its end runs
// straight into its start (the ringing tail is folded onto the beginning).
#include "platform/sound/pcm_buffer.h"

namespace velmora::platform {

PcmBuffer music_loop(int sample_rate);

}  // namespace velmora::platform

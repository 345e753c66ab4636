#pragma once
// The synthesized sounds of the app, made by the project's own code: short
// effects from soft tones, bells and filtered noise, and the background music
// (music_loop.h). No recorded files.
#include <string_view>

#include "platform/sound/pcm_buffer.h"

namespace velmora::platform {

inline constexpr int kSynthRate = 44100;

// The named sound, or an empty buffer for a name the library lacks.
PcmBuffer synthesize_sound(std::string_view name, int sample_rate = kSynthRate);

}  // namespace velmora::platform

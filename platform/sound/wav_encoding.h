#pragma once
// A PCM buffer as the bytes of a 16-bit mono WAV file (for SDL_mixer to load
// from memory, and for writing the sounds out to listen to or measure).
#include <cstdint>
#include <vector>

#include "platform/sound/pcm_buffer.h"

namespace velmora::platform {

// Samples beyond [-1, 1] are clamped.
std::vector<std::uint8_t> encode_wav(const PcmBuffer& buffer);

}  // namespace velmora::platform

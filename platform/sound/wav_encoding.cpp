/*
 * Turns a PCM buffer into one byte vector: a 44-byte header, then two bytes per sample. Text tags
 * and little-endian numbers are appended strictly in turn, so the order of the calls is the layout
 * of the file.
 */
#include "platform/sound/wav_encoding.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velmora::platform {
namespace {

void put_text(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Emits the low byte first whatever the host's byte order: 0x1234 in two bytes becomes 34 12.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> encode_wav(const PcmBuffer& buffer) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
  const std::uint32_t rate = static_cast<std::uint32_t>(buffer.sample_rate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  put_text(out, "RIFF");
  // Counts what follows this field: 36 more header bytes plus the samples.
  put_le(out, 36 + data_bytes, 4);
  put_text(out, "WAVEfmt ");
  put_le(out, 16, 4);        // format chunk size
  put_le(out, 1, 2);         // integer PCM
  put_le(out, 1, 2);         // mono
  put_le(out, rate, 4);
  put_le(out, rate * 2, 4);  // bytes per second
  put_le(out, 2, 2);         // bytes per frame
  put_le(out, 16, 2);        // bits per sample
  put_text(out, "data");
  put_le(out, data_bytes, 4);
  for (float s : buffer.samples) {
    // Clamping comes before scaling so a loud sample cannot wrap: 1.5 becomes 32767, and -1
    // becomes -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put_le(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffffu, 2);
  }
  return out;
}

}  // namespace velmora::platform

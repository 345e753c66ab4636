// The WAV bytes carry the right header and the samples as 16-bit integers,
// clamped at full scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sound/wav_encoding.h"

namespace velmora::platform {
namespace {

// Builds the number from its lowest byte up, whatever the host's byte order. The bytes 0x22 0x56
// give 0x22 + 0x56 * 256 = 22050. The cast comes before the shift so a high fourth byte cannot
// overflow a signed int.
std::uint32_t read_le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}

std::string read_text(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(WavEncodingTest, HeaderDescribesMono16BitAtTheBufferRate) {
  PcmBuffer buffer{22050, std::vector<float>(1000, 0.0f)};
  auto wav = encode_wav(buffer);
  ASSERT_EQ(wav.size(), 44u + 2000u);
  EXPECT_EQ(read_text(wav, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 2044 - 8 = 2036.
  EXPECT_EQ(read_le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(read_text(wav, 8), "WAVE");
  EXPECT_EQ(read_text(wav, 12), "fmt ");
  EXPECT_EQ(read_le(wav, 20, 2), 1u);       // PCM
  EXPECT_EQ(read_le(wav, 22, 2), 1u);       // mono
  EXPECT_EQ(read_le(wav, 24, 4), 22050u);
  // 22050 samples of 2 bytes each, not a sample rate of 44100.
  EXPECT_EQ(read_le(wav, 28, 4), 44100u);   // bytes per second
  EXPECT_EQ(read_le(wav, 34, 2), 16u);
  EXPECT_EQ(read_text(wav, 36), "data");
  EXPECT_EQ(read_le(wav, 40, 4), 2000u);
}

TEST(WavEncodingTest, SamplesAreScaledAndClamped) {
  struct Case {
    float sample;
    std::int16_t expected;
  };
  // The scale is 32767 on both sides, so -1 never gives -32768. Values are rounded, not cut: 0.5 *
  // 32767 = 16383.5 gives 16384, and -0.25 gives -8191.75, so -8192.
  const Case cases[] = {{0.0f, 0}, {1.0f, 32767}, {-1.0f, -32767}, {0.5f, 16384},
                        {1.7f, 32767}, {-3.0f, -32767}, {-0.25f, -8192}};
  PcmBuffer buffer;
  for (const Case& c : cases) buffer.samples.push_back(c.sample);
  auto wav = encode_wav(buffer);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // read_le returns an unsigned value; narrowing it to 16 bits brings the sign back, as 0x8001
    // becomes -32767.
    auto v = static_cast<std::int16_t>(read_le(wav, 44 + 2 * i, 2));
    EXPECT_EQ(v, cases[i].expected) << "sample " << cases[i].sample;
  }
}

TEST(WavEncodingTest, EmptyBufferGivesAHeaderOnly) {
  auto wav = encode_wav(PcmBuffer{});
  EXPECT_EQ(wav.size(), 44u);
  EXPECT_EQ(read_le(wav, 40, 4), 0u);
}

}  // namespace
}  // namespace velmora::platform

// Every sound of the library is synthesized non-empty, of a plausible length,
// audible, below full scale and without a click at its ends; the music loop
// joins its end to its start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/sound/sound_names.h"
#include "platform/sound/sound_recipes.h"

namespace velmora::platform {
namespace {

struct Expected {
  std::string_view name;
  double min_seconds, max_seconds;
};

const Expected kExpected[] = {
    {kSoundLanza, 0.05, 0.4},     {kSoundPremio, 0.6, 2.5},   {kSoundTuTurno, 0.2, 1.2},
    {kSoundNo, 0.2, 1.0},         {kSoundResultado, 1.0, 3.5}, {kSoundCrono, 0.03, 0.3},
    {kSoundFin, 0.4, 2.0},        {kSoundFondo, 20.0, 30.0},
};

// Mean absolute level of the first or last `ms` milliseconds.
double edge_level(const PcmBuffer& b, bool at_end, double ms) {
  std::size_t n = std::min(b.samples.size(), static_cast<std::size_t>(ms * b.sample_rate / 1000));
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += std::fabs(b.samples[at_end ? b.samples.size() - 1 - i : i]);
  }
  return n ? sum / n : 0;
}

class SynthesisTest : public ::testing::TestWithParam<Expected> {};

TEST_P(SynthesisTest, IsAudibleShortAndClean) {
  const Expected& e = GetParam();
  PcmBuffer b = synthesize_sound(e.name);
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.sample_rate, kSynthRate);
  EXPECT_GE(b.seconds(), e.min_seconds);
  EXPECT_LE(b.seconds(), e.max_seconds);
  EXPECT_LT(peak(b), 0.95) << "leaves headroom, never clips";
  EXPECT_GT(peak(b), 0.3);
  EXPECT_GT(rms(b), 0.01) << "not silent";
  if (e.name != kSoundFondo) {
    // Effects fade out fully: the last 5 ms are near silence.
    EXPECT_LT(edge_level(b, true, 5), 0.01);
  }
}

TEST_P(SynthesisTest, IsTheSameEveryRun) {
  PcmBuffer a = synthesize_sound(GetParam().name);
  PcmBuffer b = synthesize_sound(GetParam().name);
  EXPECT_EQ(a.samples, b.samples);
}

INSTANTIATE_TEST_SUITE_P(Library, SynthesisTest, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SynthesisTest, EveryLibraryNameHasARecipe) {
  for (std::string_view name : kSoundNames) {
    EXPECT_FALSE(synthesize_sound(name).empty()) << name;
  }
  EXPECT_TRUE(synthesize_sound("nosuchsound").empty());
}

TEST(SynthesisTest, MusicLoopJoinsWithoutAJump) {
  PcmBuffer b = synthesize_sound(kSoundFondo);
  ASSERT_GT(b.samples.size(), 2u);
  // No click at the seam: the last sample runs into the first.
  EXPECT_LT(std::fabs(b.samples.front() - b.samples.back()), 0.05);
  // And the music keeps sounding through its end (the tail rings into the start).
  EXPECT_GT(edge_level(b, true, 200), 0.005);
  EXPECT_GT(edge_level(b, false, 200), 0.005);
}

TEST(SynthesisTest, OtherSampleRatesKeepTheLength) {
  PcmBuffer fast = synthesize_sound(kSoundPremio, 44100);
  PcmBuffer slow = synthesize_sound(kSoundPremio, 22050);
  EXPECT_EQ(slow.sample_rate, 22050);
  EXPECT_NEAR(slow.seconds(), fast.seconds(), 0.01);
  EXPECT_LT(peak(slow), 0.95);
}

}  // namespace
}  // namespace velmora::platform

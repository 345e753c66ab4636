#include "platform/sound/background_synthesis.h"

#include <gtest/gtest.h>

#include "platform/sound/sound_names.h"
#include "platform/sound/sound_recipes.h"
#include "platform/sound/wav_encoding.h"

namespace velmora::platform {
namespace {

// Sounds taken from the worker in any order are the ones synthesized in
// place; each is handed over once, and unknown names get nothing.
TEST(BackgroundSynthesisTest, HandsEachSoundOverOnceInAnyOrder) {
  BackgroundSynthesis synthesis({kSoundFondo, kSoundLanza, kSoundPremio});
  EXPECT_EQ(synthesis.take(kSoundPremio), encode_wav(synthesize_sound(kSoundPremio)));
  EXPECT_EQ(synthesis.take(kSoundLanza), encode_wav(synthesize_sound(kSoundLanza)));
  EXPECT_TRUE(synthesis.take(kSoundLanza).empty());
  EXPECT_TRUE(synthesis.take(kSoundCrono).empty());
  const double total = synthesis.total_ms();
  EXPECT_GT(total, 0.0);
  // The worker's time is measured once: asking again after the sounds were
  // taken gives the same figure, and waiting for it took no sound away.
  EXPECT_EQ(synthesis.take(kSoundFondo), encode_wav(synthesize_sound(kSoundFondo)));
  EXPECT_EQ(synthesis.total_ms(), total);
}

// Dropping it before anything is taken waits for the worker and leaks nothing.
TEST(BackgroundSynthesisTest, CanBeDroppedUntouched) {
  for (int i = 0; i < 3; ++i) BackgroundSynthesis synthesis({kSoundLanza, kSoundCrono});
}

}  // namespace
}  // namespace velmora::platform

// Stopping by name ends the last playback of that name and no other.
#include "platform/sound/named_playbacks.h"

#include <gtest/gtest.h>

#include "platform/sound/recording_sound.h"

namespace velmora::platform {
namespace {

TEST(NamedPlaybacksTest, AStopByNameEndsTheLastPlaybackOfThatName) {
  RecordingSound sound;
  NamedPlaybacks named(sound);
  const PlaybackId first = named.play("crono", 0.7);
  const PlaybackId again = named.play("crono", 0.7);
  const PlaybackId other = named.play("finsound", 0.7);
  named.stop("crono");
  EXPECT_TRUE(sound.playing(first)) << "an earlier playback of the name is not the one stopped";
  EXPECT_FALSE(sound.playing(again));
  EXPECT_TRUE(sound.playing(other));
  named.stop("crono");  // stopped already, and a name never played: nothing happens
  named.stop("nada");
  EXPECT_TRUE(sound.playing(other));
  RecordingSound silent(false);
  NamedPlaybacks none(silent);
  EXPECT_EQ(none.play("crono", 0.7), 0u);
  none.stop("crono");
}

}  // namespace
}  // namespace velmora::platform

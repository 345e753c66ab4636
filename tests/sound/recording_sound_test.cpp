// The recording backend keeps what was played and at what volume, and its end
// events follow the rules of every backend: once per playback that runs to its
// end, never for a stopped or looping one.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sound/recording_sound.h"
#include "platform/sound/sound_names.h"

namespace velmora::platform {
namespace {

TEST(RecordingSoundTest, RecordsNameVolumeAndRepeat) {
  // No device flag is passed here, and these plays are accepted. The ids are compared with 0
  // because 0 is what a refused play returns, and with each other because stop and finish address
  // a playback by its id.
  RecordingSound sound;
  PlaybackId a = sound.play(kSoundLanza, 0.1);
  PlaybackId b = sound.play(kSoundFondo, 0.05, Repeat::loop);
  PlaybackId c = sound.play(kSoundPremio, 3.0);  // clamped
  ASSERT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  ASSERT_EQ(sound.plays().size(), 3u);
  EXPECT_EQ(sound.names(), (std::vector<std::string>{"lanza", "fondosound", "premio"}));
  EXPECT_DOUBLE_EQ(sound.plays()[0].volume, 0.1);
  EXPECT_EQ(sound.plays()[1].repeat, Repeat::loop);
  // The request for 3.0 is recorded as 1.0: the log keeps the volume after clamping, not the one
  // asked for.
  EXPECT_DOUBLE_EQ(sound.plays()[2].volume, 1.0);
}

TEST(RecordingSoundTest, RefusesUnknownNamesAndWorksWithoutADevice) {
  RecordingSound sound;
  EXPECT_EQ(sound.play("trompeta", 1), 0u);
  EXPECT_TRUE(sound.plays().empty());

  // Built with false, the backend behaves as a machine without audio: a known name is refused too,
  // and the end callback handed to the refused play must be dropped rather than called.
  RecordingSound silent(false);
  EXPECT_FALSE(silent.available());
  EXPECT_FALSE(silent.error().empty());
  bool ended = false;
  EXPECT_EQ(silent.play(kSoundPremio, 1, Repeat::once, [&] { ended = true; }), 0u);
  // Callers may pass on the 0 they got from a refused play, so stop and finish have to accept it
  // and do nothing.
  silent.stop(0);
  silent.stop_all();
  EXPECT_FALSE(silent.finish(0));
  EXPECT_FALSE(ended);
}

// A scripted session: plays, stops and ends, then how many end events each
// play received.
struct Step {
  // The two play operations append a playback; stop and finish point back at one by its position,
  // and stop_all ignores the other fields.
  enum Op { play, play_loop, stop, stop_all, finish } op;
  int play_index = 0;       // which play the stop or finish is about
  // What finish() must return. False stands for a refused end, as for a playback already stopped,
  // already ended or looping.
  bool finish_result = true;
};

// Both vectors hold one entry per play, in the order of the plays. A missing entry makes at()
// throw in the test.
struct Script {
  const char* title;
  std::vector<Step> steps;
  std::vector<int> end_events;  // per play
  std::vector<bool> playing;    // per play, at the end
};

const Script kScripts[] = {
    {"ended once", {{Step::play}, {Step::finish, 0}}, {1}, {false}},
    {"second end is refused", {{Step::play}, {Step::finish, 0}, {Step::finish, 0, false}}, {1}, {false}},
    {"stopped gets no end", {{Step::play}, {Step::stop, 0}, {Step::finish, 0, false}}, {0}, {false}},
    {"stop after end changes nothing", {{Step::play}, {Step::finish, 0}, {Step::stop, 0}}, {1}, {false}},
    {"loop never ends by itself", {{Step::play_loop}, {Step::finish, 0, false}}, {0}, {true}},
    {"stop one of two", {{Step::play}, {Step::play}, {Step::stop, 0}, {Step::finish, 1}}, {0, 1}, {false, false}},
    {"stop all", {{Step::play}, {Step::play_loop}, {Step::stop_all}, {Step::finish, 0, false}},
     {0, 0}, {false, false}},
};

class RecordingScriptTest : public ::testing::TestWithParam<Script> {};

TEST_P(RecordingScriptTest, EndEventsFollowTheRules) {
  const Script& script = GetParam();
  RecordingSound sound;
  std::vector<PlaybackId> ids;
  // A play without any end event has no entry, and reading it through operator[] gives the 0 the
  // scripts expect.
  std::map<std::size_t, int> ends;
  for (const Step& step : script.steps) {
    switch (step.op) {
      case Step::play:
      case Step::play_loop: {
        // Taken before push_back, so it is the position this play is about to get. The callback
        // copies it, since the local is gone by the time an end arrives.
        std::size_t index = ids.size();
        Repeat repeat = step.op == Step::play_loop ? Repeat::loop : Repeat::once;
        ids.push_back(sound.play(kSoundTuTurno, 0.1, repeat, [&ends, index] { ++ends[index]; }));
        break;
      }
      case Step::stop: sound.stop(ids.at(step.play_index)); break;
      case Step::stop_all: sound.stop_all(); break;
      case Step::finish: EXPECT_EQ(sound.finish(ids.at(step.play_index)), step.finish_result); break;
    }
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(ends[i], script.end_events.at(i)) << "play " << i;
    EXPECT_EQ(sound.playing(ids[i]), script.playing.at(i)) << "play " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordingScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) {
                           // GoogleTest allows no spaces in parameter names, so "stop all" becomes
                           // "stop_all". Titles must stay unique and otherwise alphanumeric.
                           std::string name = info.param.title;
                           for (char& c : name) if (c == ' ') c = '_';
                           return name;
                         });

TEST(RecordingSoundTest, EndEventMayStartTheNextSound) {
  RecordingSound sound;
  // The callback calls play() while finish() is still running on the same object, so finish() must
  // cope with its records growing under it.
  PlaybackId first = sound.play(kSoundCrono, 0.7, Repeat::once, [&] { sound.play(kSoundFin, 0.7); });
  EXPECT_TRUE(sound.finish(first));
  EXPECT_EQ(sound.names(), (std::vector<std::string>{"crono", "finsound"}));
}

}  // namespace
}  // namespace velmora::platform

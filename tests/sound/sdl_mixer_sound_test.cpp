// The SDL_mixer backend without a real audio device: with an audio driver
// that cannot open it reports failure and stays silent; with SDL's dummy
// driver it plays, and the end event reaches the loop through `post`.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/sound/sdl_mixer_sound.h"
#include "platform/sound/sound_names.h"

namespace velmora::platform {
namespace {

// Stands in for the event loop: collects posted tasks and runs them on the
// test thread.
class PostedTasks {
 public:
  SdlMixerSound::PostToLoop poster() {
    return [this](std::function<void()> task) {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      ready_.notify_all();
    };
  }
  // Runs tasks until `done` holds; gives up after a generous wait so a broken
  // driver fails the test instead of hanging it.
  bool run_until(const std::function<bool()>& done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      std::unique_lock lock(mutex_);
      if (!ready_.wait_until(lock, give_up, [this] { return !tasks_.empty(); })) return false;
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
    }
    return true;
  }
  std::size_t pending() {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

void use_audio_driver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

TEST(SdlMixerSoundTest, WithoutADeviceReportsFailureAndStaysSilent) {
  use_audio_driver("no-such-driver");
  PostedTasks loop;
  SdlMixerSound sound(loop.poster());
  EXPECT_FALSE(sound.available());
  EXPECT_FALSE(sound.error().empty());
  bool ended = false;
  EXPECT_EQ(sound.play(kSoundPremio, 1, Repeat::once, [&] { ended = true; }), 0u);
  EXPECT_EQ(sound.play(kSoundFondo, 0.05, Repeat::loop), 0u);
  sound.stop(1);
  sound.stop_all();
  EXPECT_FALSE(sound.playing(1));
  EXPECT_EQ(loop.pending(), 0u);
  EXPECT_FALSE(ended);
}

class DummyDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    use_audio_driver("dummy");
    sound_ = std::make_unique<SdlMixerSound>(loop_.poster());
    if (!sound_->available()) GTEST_SKIP() << "no dummy audio driver: " << sound_->error();
  }
  PostedTasks loop_;
  std::unique_ptr<SdlMixerSound> sound_;
};

TEST_F(DummyDriverTest, EndEventArrivesThroughTheLoop) {
  int ended = 0;
  PlaybackId id = sound_->play(kSoundCrono, 0.7, Repeat::once, [&] { ++ended; });
  ASSERT_NE(id, 0u);
  EXPECT_EQ(ended, 0) << "the end never runs inside play";
  ASSERT_TRUE(loop_.run_until([&] { return ended > 0; }));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(sound_->playing(id));
}

TEST_F(DummyDriverTest, StoppedAndLoopingPlaybacksSendNoEnd) {
  int stopped_end = 0, music_end = 0, tick_end = 0;
  PlaybackId music = sound_->play(kSoundFondo, 0.05, Repeat::loop, [&] { ++music_end; });
  PlaybackId prize = sound_->play(kSoundPremio, 1, Repeat::once, [&] { ++stopped_end; });
  ASSERT_NE(music, 0u);
  ASSERT_NE(prize, 0u);
  sound_->stop(prize);
  EXPECT_FALSE(sound_->playing(prize));
  EXPECT_TRUE(sound_->playing(music));
  // A later short sound ends; by then the stopped one would have reported too.
  sound_->play(kSoundCrono, 0.7, Repeat::once, [&] { ++tick_end; });
  ASSERT_TRUE(loop_.run_until([&] { return tick_end > 0; }));
  EXPECT_EQ(stopped_end, 0);
  EXPECT_EQ(music_end, 0);
  sound_->stop_all();
  EXPECT_FALSE(sound_->playing(music));
}

TEST_F(DummyDriverTest, UnknownNameAndSecondDeviceAreRefused) {
  EXPECT_EQ(sound_->play("trompeta", 1), 0u);
  SdlMixerSound second(loop_.poster());
  EXPECT_FALSE(second.available());
  EXPECT_FALSE(second.error().empty());
  EXPECT_NE(sound_->play(kSoundLanza, 0.1), 0u) << "the first keeps working";
}

TEST_F(DummyDriverTest, SynthesizesTheLibraryAtStartUp) { EXPECT_GT(sound_->synthesis_ms(), 0.0); }

}  // namespace
}  // namespace velmora::platform

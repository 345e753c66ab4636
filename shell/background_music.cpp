/*
 * Plays the music once per start() and loops it by hand: when the current channel ends, its
 * callback goes through otravez() back to start(), without asking may_play() again.
 */
#include "shell/background_music.h"

#include "platform/sound/sound_names.h"

namespace velmora::shell {

BackgroundMusic::BackgroundMusic(platform::Sound& sound, std::function<unsigned()> pantalla,
                                 std::function<bool()> musica)
    : sound_(sound), pantalla_(std::move(pantalla)), musica_(std::move(musica)) {}

void BackgroundMusic::start() {
  stop();
  // The callback may outlive this object; the expired flag then keeps it from touching the
  // members. The id sits in a shared cell because play() returns it after the callback has been
  // built.
  std::weak_ptr<bool> alive = alive_;
  // The end event of an earlier channel is not ours any more: only the current one loops.
  auto channel = std::make_shared<platform::PlaybackId>(0);
  *channel = sound_.play(platform::kSoundFondo, volumenfondo, platform::Repeat::once,
                         [this, alive, channel] {
                           if (alive.lock() && *channel == soundfondo_) otravez();
                         });
  soundfondo_ = *channel;
}

void BackgroundMusic::stop() {
  if (soundfondo_ != 0) sound_.stop(soundfondo_);
  soundfondo_ = 0;
}

bool BackgroundMusic::may_play() const { return !is_table_screen(pantalla_()) && musica_(); }

void BackgroundMusic::restart_if_allowed() {
  if (may_play()) start();
}

void BackgroundMusic::otravez() { start(); }

}  // namespace velmora::shell

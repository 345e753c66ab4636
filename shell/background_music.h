#pragma once
// The background music `sonidofondo`: started from its beginning on a new
// channel at `volumenfondo`, and started again each time it reaches its end
// (`otravez`), until something stops it. It may play only while the screen is
// not a table (codes 2 and 8) and the sound switch `musica` is on; callers
// that restart it "when it may" use restart_if_allowed(). The app fields
// `pantalla` and `musica` are read through the functions given.

#include <functional>
#include <memory>

#include "platform/sound/sound.h"

namespace velmora::shell {

inline constexpr double volumenfondo = 0.05;

// A single-player (2) or online (8) table.
constexpr bool is_table_screen(unsigned pantalla) { return pantalla == 2 || pantalla == 8; }

class BackgroundMusic {
 public:
  BackgroundMusic(platform::Sound& sound, std::function<unsigned()> pantalla,
                  std::function<bool()> musica);
  BackgroundMusic(const BackgroundMusic&) = delete;
  BackgroundMusic& operator=(const BackgroundMusic&) = delete;

  // Stops the channel if any, then starts the music from its beginning.
  void start();
  // Stops the channel if any.
  void stop();
  // The music may play now: not at a table, and sound on.
  bool may_play() const;
  // When it may play, starts it again from its beginning.
  void restart_if_allowed();
  // The music reached its end: start it again.
  void otravez();

  // `soundfondo`: the channel the music plays on now, 0 when none.
  platform::PlaybackId soundfondo() const { return soundfondo_; }

 private:
  platform::Sound& sound_;
  std::function<unsigned()> pantalla_;
  std::function<bool()> musica_;
  platform::PlaybackId soundfondo_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::shell

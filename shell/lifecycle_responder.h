#pragma once
// The app going to the background and coming back (`onActivate`,
// `onDeactivate`) and the app field `activa`. Coming back restarts the
// background music from its beginning when it may play; leaving stops it and
// the result sound.

#include <functional>

#include "shell/background_music.h"

namespace velmora::shell {

class LifecycleResponder {
 public:
  // `paraAplauso` stops the result sound's channel `soundaplauso`, if any.
  LifecycleResponder(BackgroundMusic& musica, std::function<void()> paraAplauso);

  void onActivate();
  void onDeactivate();
  // `activa`: the app is in the foreground (true at start).
  bool activa() const { return activa_; }

 private:
  BackgroundMusic& musica_;
  std::function<void()> para_aplauso_;
  bool activa_ = true;
};

}  // namespace velmora::shell

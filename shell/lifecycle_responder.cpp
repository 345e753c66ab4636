/*
 * Stops the music and the result sound when the app leaves the foreground, and starts the music
 * over on return.
 */
#include "shell/lifecycle_responder.h"

namespace velmora::shell {

LifecycleResponder::LifecycleResponder(BackgroundMusic& musica, std::function<void()> paraAplauso)
    : musica_(musica), para_aplauso_(std::move(paraAplauso)) {}

void LifecycleResponder::onActivate() {
  activa_ = true;
  // Stopped first because restart_if_allowed() leaves a playing channel alone when the music may
  // not play.
  musica_.stop();
  musica_.restart_if_allowed();
}

void LifecycleResponder::onDeactivate() {
  activa_ = false;
  musica_.stop();
  if (para_aplauso_) para_aplauso_();
}

}  // namespace velmora::shell

/*
 * Silences music and applause when the app leaves the front; on return, stops the music before
 * letting it restart if due.
 */
#include "shell/ciclo_vida.h"

namespace velmora::shell {

CicloVida::CicloVida(MusicaFondo& musica, std::function<void()> paraAplauso)
    : musica_(musica), para_aplauso_(std::move(paraAplauso)) {}

void CicloVida::onActivate() {
  activa_ = true;
  musica_.para();
  musica_.reinicia_si_procede();
}

void CicloVida::onDeactivate() {
  activa_ = false;
  musica_.para();
  if (para_aplauso_) para_aplauso_();
}

}  // namespace velmora::shell

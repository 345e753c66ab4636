// The keyboard at the table: the exit dialog, the score box and the human's turn.
#include "table/table_game.h"

namespace velmora::table {

bool TableGame::key(const platform::KeyEvent& e) {
  if (!screen_) return false;
  if (e.key == platform::Key::tab) {
    // As the table button: only while it shows, up again on release.
    if (!screen_->tabla_bt().visible() || e.repeat) return true;
    if (e.down)
      screen_->muestratabla();
    else
      screen_->nomuestratabla();
    return true;
  }
  if (!e.down) return false;
  if (e.key == platform::Key::escape) {
    if (e.repeat) return true;
    if (dialog_)
      salirno();
    else
      salir();
    return true;
  }
  return turn_key(e.key);
}

// Keys act only while the human's cards answer touches, and each through the
// same step a touch or a button press takes.
bool TableGame::turn_key(platform::Key k) {
  if (!touchable()) return false;
  if (focus_->move(k)) {
    keyboard_ = true;
    focus_->show(true);
    return true;
  }
  switch (k) {
    case platform::Key::space:
      keyboard_ = true;
      focus_->show(true);
      if (CardView* c = focus_->card()) seleccionac(c);
      return true;
    case platform::Key::enter:
      if (screen_->jugar_bt().visible()) tirarc();
      return true;
    case platform::Key::r:
      if (screen_->renunciar_bt().visible()) renunciarc();
      return true;
    default:
      return false;
  }
}

bool TableGame::request_exit() {
  if (!screen_) return false;
  salir();
  return true;
}

}  // namespace velmora::table

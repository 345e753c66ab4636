// The keyboard, the exit dialog and the in-game options over a running game.
#include "table/table_game.h"

namespace velmora::table {

bool TableGame::key(const platform::KeyEvent& e) { return screen_ && turn_->key(e); }

bool TableGame::request_exit() {
  if (!screen_) return false;
  salir();
  return true;
}

void TableGame::salir() { sheets_->salir([this] { salirsi(); }); }

void TableGame::salirsi() {
  timers_.paratimer();
  view_->remove_borders();
  p_.puntuacionestot = {};
  screen_->cuadropuntos().muestramano(p_.puntuacionesmano, p_.puntuacionestot);
  view_->clear_cards();
  screen_->nomuestratabla();
  // The dialog's own button is running this: tear the screen down after it.
  stage_.loop().post([this] {
    sheets_.reset();
    turn_.reset();
    view_.reset();
    screen_.reset();
    if (hooks_.exited) hooks_.exited();
  });
}

void TableGame::opc() { sheets_->opc(hooks_.sound_switched); }

}  // namespace velmora::table

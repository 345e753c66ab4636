// The keyboard, the exit dialog and the in-game options over a running game.
#include "table/table_game.h"

namespace velmora::table {

bool TableGame::key(const platform::KeyEvent& e) { return screen_ && turn_->key(e); }

bool TableGame::request_exit() {
  if (!screen_) return false;
  salir();
  return true;
}

void TableGame::salir() {
  if (dialog_) return;
  TableScreen::on_tap(screen_->homebt(), nullptr);
  dialog_ = std::make_unique<ExitDialog>(*screen_, [this] { salirsi(); }, [this] { salirno(); });
}

void TableGame::salirsi() {
  timers_.paratimer();
  view_->remove_borders();
  p_.puntuacionestot = {};
  screen_->cuadropuntos().muestramano(p_.puntuacionesmano, p_.puntuacionestot);
  view_->clear_cards();
  screen_->nomuestratabla();
  // The dialog's own button is running this: tear the screen down after it.
  stage_.loop().post([this] {
    dialog_.reset();
    options_.reset();
    view_.reset();
    screen_.reset();
    if (hooks_.exited) hooks_.exited();
  });
}

void TableGame::salirno() {
  stage_.loop().post([this] {
    dialog_.reset();
    if (screen_) TableScreen::on_tap(screen_->homebt(), [this] { salir(); });
  });
}

void TableGame::opc() {
  if (options_) return;
  options_ = std::make_unique<OptionsSheet>(*screen_, settings_, hooks_.sound_switched, [this] { comienza1_fn(); });
}

void TableGame::comienza1_fn() {
  // Face-up cards repaint at once; the computers' hidden cards and the piles keep theirs.
  view_->repaint_faces(1);
  // The cards still to come leave the draw pile with the new back: so does the pile.
  if (screen_->baraja().visible()) screen_->muestrabaraja(settings_.tipobar);
  stage_.loop().post([this] { options_.reset(); });
}

}  // namespace velmora::table

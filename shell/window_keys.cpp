#include "shell/window_keys.h"

#include "shell/back_key.h"

namespace velmora::shell {

WindowKeys::WindowKeys(platform::Stage& stage, std::function<table::TableGame*()> partida,
                       std::function<online::PartidaOnline*()> partida_online,
                       std::function<tutorial::modojuego*()> leccion)
    : stage_(stage),
      partida_(std::move(partida)),
      partida_online_(std::move(partida_online)),
      leccion_(std::move(leccion)),
      focus_(stage) {}

// An open dialog keeps every key but Esc, which the table uses to close it.
bool WindowKeys::dialog_key(platform::DisplayObject* dialog, const platform::KeyEvent& e) {
  focus_.set_scope(dialog);
  return dialog && e.key != platform::Key::escape && focus_.key(e);
}

void WindowKeys::key(const platform::KeyEvent& e) {
  // A notice on top goes first, as a touch on it would, over a table too.
  if (e.key == platform::Key::escape && e.down && !e.repeat && press_notice(stage_)) return;
  if (table::TableGame* game = partida_()) {
    table::ExitDialog* dialog = game->dialogo();
    if (dialog_key(dialog ? &dialog->object() : nullptr, e)) return;
    game->key(e);
    return;
  }
  if (online::PartidaOnline* game = partida_online_ ? partida_online_() : nullptr) {
    if (dialog_key(game->cuadrosalir(), e) || game->key(e)) return;
  }
  focus_.set_scope(nullptr);
  tutorial::modojuego* leccion = leccion_ ? leccion_() : nullptr;
  if (leccion && leccion->key(e)) return;
  if (e.key != platform::Key::escape) {
    focus_.key(e);
    return;
  }
  if (e.down && !e.repeat) press_back_control(stage_);
}

}  // namespace velmora::shell

#include "shell/window_keys.h"

#include "shell/back_key.h"

namespace velmora::shell {

WindowKeys::WindowKeys(platform::Stage& stage, std::function<table::TableGame*()> partida)
    : stage_(stage), partida_(std::move(partida)), focus_(stage) {}

void WindowKeys::key(const platform::KeyEvent& e) {
  if (table::TableGame* game = partida_()) {
    table::ExitDialog* dialog = game->dialogo();
    focus_.set_scope(dialog ? &dialog->object() : nullptr);
    if (dialog && e.key != platform::Key::escape && focus_.key(e)) return;
    game->key(e);
    return;
  }
  focus_.set_scope(nullptr);
  if (e.key != platform::Key::escape) {
    focus_.key(e);
    return;
  }
  if (e.down && !e.repeat) press_back_control(stage_);
}

}  // namespace velmora::shell

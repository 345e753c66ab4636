#include "table/table_keys.h"

namespace velmora::table {

TableKeys::TableKeys(TableScreen& screen, const TableView& view, TableKeyActions actions)
    : screen_(screen), focus_(view, screen.root()), actions_(std::move(actions)) {}

bool TableKeys::key(const platform::KeyEvent& e) {
  if (ExitDialog* dialog = actions_.dialogo ? actions_.dialogo() : nullptr) {
    if (e.down && !e.repeat) dialog->key(e.key);
    return true;
  }
  if (e.key == platform::Key::tab) {
    // As the table button: only while it shows, up again on release.
    if (!screen_.tabla_bt().visible() || e.repeat) return true;
    if (e.down)
      screen_.muestratabla();
    else
      screen_.nomuestratabla();
    return true;
  }
  if (!e.down) return false;
  if (e.key == platform::Key::escape) {
    if (!e.repeat && actions_.salir) actions_.salir();
    return true;
  }
  return turn_key(e.key);
}

void TableKeys::touchables(bool on) { focus_.show(on && keyboard_); }

bool TableKeys::turn_key(platform::Key k) {
  if (!actions_.touchable || !actions_.touchable()) return false;
  if (focus_.move(k)) {
    keyboard_ = true;
    focus_.show(true);
    return true;
  }
  switch (k) {
    case platform::Key::space:
      keyboard_ = true;
      focus_.show(true);
      if (CardView* c = focus_.card()) actions_.toca(c);
      return true;
    case platform::Key::enter:
      if (screen_.jugar_bt().visible()) actions_.tirar();
      return true;
    case platform::Key::r:
      if (screen_.renunciar_bt().visible()) actions_.renunciar();
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::table

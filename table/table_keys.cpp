/*
 * Passes each key event down a fixed order: an open exit dialog, Tab, Esc, then the keys of the
 * own turn. The first arrow move or Space sets keyboard_, and from then on touchables shows the
 * focus whenever the cards answer touches.
 */
#include "table/table_keys.h"

namespace velmora::table {

// controls_ is declared before focus_, so its root is ready when focus_ is built.
TableKeys::TableKeys(TurnControls controls, const TableView& view, TableKeyActions actions)
    : controls_(std::move(controls)), focus_(view, controls_.root), actions_(std::move(actions)) {}

bool TableKeys::key(const platform::KeyEvent& e) {
  if (ExitDialog* dialog = actions_.dialogo ? actions_.dialogo() : nullptr) {
    // Releases and repeats do not reach the dialog but still count as handled.
    if (e.down && !e.repeat) dialog->key(e.key);
    return true;
  }
  if (e.key == platform::Key::tab) {
    // As the table button: only while it shows, up again on release.
    if (!controls_.tabla || !controls_.tabla->visible() || e.repeat) return true;
    if (controls_.muestratabla) controls_.muestratabla(e.down);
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
      // Enter counts as handled even while JUGAR is hidden.
      if (controls_.jugar.visible()) actions_.tirar();
      return true;
    case platform::Key::r:
      if (controls_.renunciar.visible()) actions_.renunciar();
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::table

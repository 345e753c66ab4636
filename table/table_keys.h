#pragma once
// The keyboard at a table, the same at every table. Esc opens the exit
// dialog; while the dialog is open it takes the keys (Enter its yes, Esc its
// no) and nothing behind it moves. Tab held up shows the score box as the
// table button does, where there is one. On the own turn the arrows move the focus over the hand
// and the table, Space touches the focused card, Enter presses JUGAR and R
// presses RENUNCIO, each only while it shows, through the very steps a touch
// or a press takes.
#include <functional>
#include <memory>

#include "platform/display/key.h"
#include "table/exit_dialog.h"
#include "table/keyboard_focus.h"
#include "table/turn_controls.h"
#include "table/table_view.h"

namespace velmora::table {

// What the keys act on at one table.
struct TableKeyActions {
  std::function<bool()> touchable;      // the own cards answer touches now
  std::function<void(CardView*)> toca;  // a touch of this card
  std::function<void()> tirar;          // a press of JUGAR
  std::function<void()> renunciar;      // a press of RENUNCIO
  std::function<void()> salir;          // the exit dialog opens
  std::function<ExitDialog*()> dialogo; // the exit dialog, while open
};

class TableKeys {
 public:
  TableKeys(TurnControls controls, const TableView& view, TableKeyActions actions);
  TableKeys(const TableKeys&) = delete;
  TableKeys& operator=(const TableKeys&) = delete;

  // True when the key meant something here.
  bool key(const platform::KeyEvent& e);
  // The own cards answer touches, or no longer: once keys were used, the
  // focus shows while they do.
  void touchables(bool on);
  // The cards came to rest: the focus follows its card.
  void refresh() { focus_.refresh(); }
  KeyboardFocus& focus() { return focus_; }
  const KeyboardFocus& focus() const { return focus_; }

 private:
  bool turn_key(platform::Key k);

  TurnControls controls_;
  KeyboardFocus focus_;
  TableKeyActions actions_;
  bool keyboard_ = false;  // keys were used: the focus shows on the own turns
};

}  // namespace velmora::table

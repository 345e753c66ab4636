#pragma once
// The own player's turn on a table view, the same at every table: touches
// and keys select cards, JUGAR shows while a hand card is selected and
// RENUNCIO while the selected table cards are a claim the rules accept, the
// borders and marks go after a move, and the table is laid out again 400 ms
// after its last change. A table says only what differs: whether a claim
// stands, and what a press of either button does (play at once, or send
// the move to the server).
#include <functional>
#include <memory>

#include "platform/display/key.h"
#include "table/human_selection.h"
#include "table/pacing_timers.h"
#include "table/table_keys.h"
#include "table/table_screen.h"
#include "table/table_view.h"

namespace velmora::table {

struct TableTurnRules {
  // The selected table cards are a claim the rules accept now.
  std::function<bool(const HumanSelection&)> renuncio_valido;
  std::function<void()> tirar;      // JUGAR pressed (or Enter)
  std::function<void()> renunciar;  // RENUNCIO pressed (or R)
  std::function<void()> salir;      // the exit dialog opens (Esc)
  std::function<ExitDialog*()> dialogo;
};

class TableTurn {
 public:
  TableTurn(TableScreen& screen, TableView& view, PacingTimers& timers, TableTurnRules rules);
  TableTurn(const TableTurn&) = delete;
  TableTurn& operator=(const TableTurn&) = delete;

  // The turn opens: nothing selected, no button, the cards answer touches.
  void juegaj1();
  // A touch of one of the own cards (or Space on the focused one).
  void seleccionac(CardView* card);
  void touchables(bool on);
  // Borders, selection and marks cleared, cards untouchable.
  void limpia();
  // The table is laid out again once it has not changed for 400 ms.
  void realinea();
  void quita_botones();
  bool key(const platform::KeyEvent& e) { return keys_.key(e); }
  // The cards came to rest: the keyboard's focus follows its card.
  void refresh() { keys_.refresh(); }

  bool touchable() const { return view_.touchable(); }
  const HumanSelection& seleccion() const { return sel_; }
  HumanSelection& seleccion() { return sel_; }
  KeyboardFocus& focus() { return keys_.focus(); }

 private:
  void muestrarenuncio();

  TableScreen& screen_;
  TableView& view_;
  PacingTimers& timers_;
  TableTurnRules rules_;
  HumanSelection sel_;
  TableKeys keys_;
};

}  // namespace velmora::table

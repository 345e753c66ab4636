#pragma once
// The own player's turn on a table view, the same at every table: touches
// and keys select cards, JUGAR shows while a hand card is selected and
// RENUNCIO while the selected table cards are a claim the rules accept, the
// borders and marks go after a move, and the table is laid out again 400 ms
// after its last change. A table says only what differs: whether a claim
// stands, and what a press of either button does (play at once, or send
// the move to the server). The lesson says besides which touches its script
// allows at each step, and keeps the selection in its script.
#include <functional>
#include <memory>

#include "platform/display/key.h"
#include "platform/loop/timer.h"
#include "table/human_selection.h"
#include "table/pacing_timers.h"
#include "table/table_keys.h"
#include "table/table_screen.h"
#include "table/table_view.h"
#include "table/turn_controls.h"

namespace velmora::table {

struct TableTurnRules {
  // The selected table cards are a claim the rules accept now.
  std::function<bool(const HumanSelection&)> renuncio_valido;
  std::function<void()> tirar;      // JUGAR pressed (or Enter)
  std::function<void()> renunciar;  // RENUNCIO pressed (or R)
  std::function<void()> salir;      // the exit dialog opens (Esc)
  std::function<ExitDialog*()> dialogo;
};

// What a scripted turn narrows: which cards answer a touch, and what follows
// a touch that was taken.
struct TurnScript {
  std::function<bool(int valortotal)> admite;
  std::function<void()> tocada;
};

class TableTurn {
 public:
  TableTurn(TableScreen& screen, TableView& view, PacingTimers& timers, TableTurnRules rules);
  // `relayout`: the 400 ms timer of `realinea`; `seleccion`, when given, is
  // kept by the caller and must outlive this.
  TableTurn(TurnControls controls, TableView& view, platform::Timer& relayout, TableTurnRules rules,
            HumanSelection* seleccion = nullptr);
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
  // A move was made: the buttons go and the cards no longer answer, the
  // selection stays for the move to use.
  void termina();
  void limita(TurnScript script) { script_ = std::move(script); }
  bool key(const platform::KeyEvent& e) { return keys_.key(e); }
  // The cards came to rest: the keyboard's focus follows its card.
  void refresh() { keys_.refresh(); }

  bool touchable() const { return view_.touchable(); }
  const HumanSelection& seleccion() const { return sel_; }
  HumanSelection& seleccion() { return sel_; }
  KeyboardFocus& focus() { return keys_.focus(); }
  const KeyboardFocus& focus() const { return keys_.focus(); }

 private:
  void muestrarenuncio();

  TurnControls controls_;
  TableView& view_;
  platform::Timer& relayout_;
  TableTurnRules rules_;
  TurnScript script_;
  HumanSelection own_sel_;
  HumanSelection& sel_;
  TableKeys keys_;
};

}  // namespace velmora::table

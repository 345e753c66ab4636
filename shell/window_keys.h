#pragma once
// Where the window's keys go. At a table (single-player or online) they are
// the table's, except while its exit dialog is open: then Tab, the arrows, Enter and Space
// move and press the focus among the dialog's buttons, and only Esc still
// reaches the table (which closes the dialog). A notice on top of the app
// takes Esc first, at a table too, as a touch on it would. Away from a table Esc does what
// the back or close control on top does, and the other keys move and press
// the focus ring over the controls a finger could press; in the lesson, while
// its step waits for the player, the turn's keys are the lesson's first.
#include <functional>

#include "platform/display/key.h"
#include "platform/display/stage.h"
#include "platform/widgets/focus_ring.h"
#include "online/game/partida_online.h"
#include "table/table_game.h"
#include "tutorial/modojuego.h"

namespace velmora::shell {

class WindowKeys {
 public:
  // `partida`, `partida_online`, `leccion`: the game or lesson shown now, or null.
  WindowKeys(platform::Stage& stage, std::function<table::TableGame*()> partida,
             std::function<online::PartidaOnline*()> partida_online = {},
             std::function<tutorial::modojuego*()> leccion = {});

  void key(const platform::KeyEvent& e);
  const platform::FocusRing& focus() const { return focus_; }

 private:
  platform::Stage& stage_;
  bool dialog_key(platform::DisplayObject* dialog, const platform::KeyEvent& e);

  std::function<table::TableGame*()> partida_;
  std::function<online::PartidaOnline*()> partida_online_;
  std::function<tutorial::modojuego*()> leccion_;
  platform::FocusRing focus_;
};

}  // namespace velmora::shell

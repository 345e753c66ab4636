#pragma once
// What opens over a running game, the same at every table: the exit dialog
// and the in-game options sheet. Each opens once at a time and closes after
// the tap that closes it has run. Closing the sheet repaints the own face-up
// cards, the table and the draw pile with the deck chosen on it. What the
// dialog's yes does is the table's own.
#include <functional>
#include <memory>

#include "platform/loop/event_loop.h"
#include "table/exit_dialog.h"
#include "table/options_sheet.h"
#include "table/table_screen.h"
#include "table/table_settings.h"
#include "table/table_view.h"

namespace velmora::table {

class TableSheets {
 public:
  TableSheets(TableScreen& screen, TableView& view, TableSettings& settings);
  TableSheets(const TableSheets&) = delete;
  TableSheets& operator=(const TableSheets&) = delete;

  // The exit dialog; false when it was open already.
  bool salir(std::function<void()> salirsi);
  void salirno();
  ExitDialog* dialogo() const { return dialog_.get(); }

  // The options sheet; null when it was open already.
  OptionsSheet* opc(std::function<void(bool)> musica_cambiada);
  OptionsSheet* opciones() const { return options_.get(); }

 private:
  void comienza1_fn();

  TableScreen& screen_;
  TableView& view_;
  TableSettings& settings_;
  platform::EventLoop& loop_;
  std::unique_ptr<ExitDialog> dialog_;
  std::unique_ptr<OptionsSheet> options_;
  // A close posted just before the table went finds it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::table

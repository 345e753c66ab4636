#include "table/table_sheets.h"

namespace velmora::table {

TableSheets::TableSheets(TableScreen& screen, TableView& view, TableSettings& settings)
    : screen_(screen), view_(view), settings_(settings), loop_(screen.stage().loop()) {}

bool TableSheets::salir(std::function<void()> salirsi) {
  if (dialog_) return false;
  dialog_ = std::make_unique<ExitDialog>(screen_, std::move(salirsi), [this] { salirno(); });
  return true;
}

// The dialog's own button is running this: it goes after the tap.
void TableSheets::salirno() {
  loop_.post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) dialog_.reset();
  });
}

OptionsSheet* TableSheets::opc(std::function<void(bool)> musica_cambiada) {
  if (options_) return nullptr;
  options_ = std::make_unique<OptionsSheet>(screen_, settings_, std::move(musica_cambiada), [this] { comienza1_fn(); });
  return options_.get();
}

void TableSheets::comienza1_fn() {
  // Face-up cards repaint at once; hidden cards and the piles keep theirs.
  view_.repaint_faces(1);
  // The cards still to come leave the draw pile with the new back: so does the pile.
  if (screen_.baraja().visible()) screen_.muestrabaraja(settings_.tipobar);
  loop_.post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) options_.reset();
  });
}

}  // namespace velmora::table

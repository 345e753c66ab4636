/*
 * Downloads the full list of one game kind once and shows it page by page from memory.
 * completadatos keeps the rows and finds the player's own, cargatodos sets up the first page, and
 * down and up move between pages. muestra_pagina builds a new table for each page, and that
 * table's pantalla() is the record of the current page.
 */
#include "accounts/rankings/pantallapuntuacioneslista.h"

#include "accounts/rankings/ranking_page.h"
#include "accounts/textos_puntos.h"
#include "accounts/ui_helpers.h"

namespace velmora::accounts {
namespace {
constexpr double kTablaX = 17, kTablaY = 98, kTablaEscala = 0.85;
}

pantallapuntuacioneslista::pantallapuntuacioneslista(const RankingsContext& ctx, AccountKind cuenta,
                                                     const ScoreKind& tipo, std::function<void()> puntvolver)
    : ctx_(ctx),
      cuenta_(cuenta),
      tipo_(tipo),
      pantalla_(crea(ctx.library, cuenta == AccountKind::apple ? "pantallapuntuacioneslistaapple"
                                                         : "pantallapuntuacioneslistagoogle")),
      pendientes_(ctx.client) {
  pulsa(*pantalla_, "volverbt", std::move(puntvolver));
  pulsa(*pantalla_, "flechadown", [this] { down(); });
  pulsa(*pantalla_, "flechaup", [this] { up(); });
  // The arrows stay hidden until the number of pages is known.
  muestra(*pantalla_, "flechadown", false);
  muestra(*pantalla_, "flechaup", false);
  escribe_con_sombra(*pantalla_, "tablatxt", titulo_lista(tipo_));
  if (!ctx_.client) return;
  pendientes_.add(ctx_.client->full_list(tipo_, [this](std::vector<RankingRow> filas) {
    completadatos(std::move(filas));
  }, nullptr));
}

void pantallapuntuacioneslista::completadatos(std::vector<RankingRow> filas) {
  datostabla_ = std::move(filas);
  // Searched once in the whole list, so the player's own cell is right on pages that do not
  // contain the player.
  mi_ = find_own_row(datostabla_, cuenta_ == AccountKind::apple, ctx_.session.key());
  cargatodos();
}

void pantallapuntuacioneslista::cargatodos() {
  // An earlier table means the screen is being filled again, so it goes back to its waiting look
  // first.
  if (tabla_) {
    tabla_->objeto()->remove_from_parent();
    muestra(*pantalla_, "esperando", true);
    muestra(*pantalla_, "flechadown", false);
    muestra(*pantalla_, "flechaup", false);
    escribe(*pantalla_, "numpant", "");
  }
  numpantallas_ = accounts::numpantallas(datostabla_.size());
  // Page 1 is built even for an empty list, since the table also carries the player's own cell.
  muestra_pagina(1);
  muestra(*pantalla_, "esperando", false);
  escribe_con_sombra(*pantalla_, "tablatxt", titulo_lista(tipo_) + " (GENERAL)");
  muestra(*pantalla_, "flechadown", numpantallas_ > 1);
  muestra(*pantalla_, "vacia", datostabla_.empty());
}

void pantallapuntuacioneslista::muestra_pagina(std::uint64_t p) {
  RankingPage pag = ranking_page(p, datostabla_.size());
  // The screen holds its own reference to the old table's object, so replacing tabla_ alone would
  // leave it displayed.
  if (tabla_) tabla_->objeto()->remove_from_parent();
  tabla_ = std::make_unique<tablapuntlista>(ctx_.loop, ctx_.library, ctx_.fetch_picture, p);
  tabla_->creaceldas(pag.rows, [this, primera = pag.first](celda& fila, std::size_t i) {
    // The row index starts at 0 within the page: with a first index of 50, row 0 reads
    // datostabla_[50] and shows position 51.
    const RankingRow& r = datostabla_[primera + i];
    fila.rellena(primera + i + 1, r.photo, r.nombre, r.ganadas);
  });
  escribe(*pantalla_, "numpant", pag.numpant);
  // An Apple player has no picture address here; the empty text makes the cell show its default
  // figure.
  const std::string mifoto = cuenta_ == AccountKind::apple ? std::string() : ctx_.session.yo.photo;
  tabla_->celdamia().rellena(mi_.miorden, mifoto, "TU", mi_.misganadas);
  tabla_->objeto()->set_position(kTablaX, kTablaY);
  tabla_->objeto()->set_scale(kTablaEscala);
  pantalla_->add_child(tabla_->objeto());
}

void pantallapuntuacioneslista::down() {
  if (!tabla_) return;
  muestra(*pantalla_, "flechaup", true);
  std::uint64_t p = tabla_->pantalla();
  if (p < numpantallas_) muestra_pagina(p + 1);
  // Reads the page again because muestra_pagina replaced the table: going from 1 to 2 of 2 hides
  // the arrow, of 3 keeps it.
  if (tabla_->pantalla() >= numpantallas_) muestra(*pantalla_, "flechadown", false);
}

void pantallapuntuacioneslista::up() {
  if (!tabla_ || tabla_->pantalla() <= 1) return;
  std::uint64_t p = tabla_->pantalla() - 1;
  // From page 3 both arrows end up visible; from page 2 the up arrow goes, as page 1 has nothing
  // before it.
  if (p == 1) muestra(*pantalla_, "flechaup", false);
  muestra(*pantalla_, "flechadown", true);
  muestra_pagina(p);
}

}  // namespace velmora::accounts

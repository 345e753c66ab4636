#pragma once
// A single-player game at the table: the chain of timed steps that deals,
// lays the opening table, takes the opening escobas, passes the turns, moves
// captures and claims to the piles, sweeps and scores each deal, and ends the
// game. Each step arms one pacing timer with the next step; only the human's
// turn waits for touches. Every decision is a call into the rules model and
// the computer players; the steps only pace and show it.
//
// The model applies a move at once, while the screen shows it over the next
// seconds; the card pictures (the table view) therefore keep their own lists
// (hands, table, piles), which match the model again whenever a turn begins.
// The game log follows the steps through one observer.
//
// Deliberate choices:
// - The human's claim uses up the right to claim (the model's rule), so the
//   renuncio button cannot offer a second claim in the same turn.
// - The escoba counts on the seat boxes and in the score box follow the
//   announcements, so the second of two opening escobas shows when it is taken.
//   In the game log both carry the time of the banner that announced them.
// - A change of the table while a re-layout is pending (the human's quick
//   discard after a claim) restarts its wait: the table is laid out once, for
//   the cards it holds then, and touched cards' borders wait at their new places.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "gamelog/game_event_sink.h"
#include "platform/display/key.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/fin_partida.h"
#include "rules/partida.h"
#include "rules/random_source.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"
#include "table/exit_dialog.h"
#include "table/game_log_observer.h"
#include "table/human_selection.h"
#include "table/keyboard_focus.h"
#include "table/table_sheets.h"
#include "table/table_turn.h"
#include "table/options_sheet.h"
#include "table/pacing_timers.h"
#include "table/table_screen.h"
#include "table/table_settings.h"
#include "table/table_sounds.h"
#include "table/table_view.h"

namespace velmora::table {

// The table indexes of a capture, highest first, as the rules list them.
template <class List>
std::span<const std::uint8_t> indexes(const List& l) {
  return {l.begin(), l.size()};
}

class TableGame {
 public:
  TableGame(platform::Stage& stage, const platform::Library& library, escoba::random_source& rnd,
            TableSettings& settings, TableHooks hooks);
  ~TableGame();
  TableGame(const TableGame&) = delete;
  TableGame& operator=(const TableGame&) = delete;

  // Game events go to `sink` (may be null), numbered `game_number`; their
  // time is `log_time()`.
  void set_sink(escoba::game_event_sink* sink, int game_number) { log_.set_sink(sink, game_number); }
  // ms from the start of the game to the beginning of the step being reported.
  double log_time() const { return static_cast<double>(log_.time()); }

  // Starts a game (`comienza_fn`): counts it as played, shows the table and deals.
  void comienza_fn();
  // Stops every pacing timer and detaches every handler.
  void paratimer() { timers_.paratimer(); }
  // The next-deal step once the next-deal button's press has been let through
  // (at once, or when a full-screen advert closes); nothing outside a break.
  void pasosiguientemano();

  // The keyboard at the table; true when the key meant something here.
  // Esc opens the exit dialog and closes it again; Tab held up shows the
  // score box like the table button; on the human's turn the arrows move the
  // focus over the hand and the table, Space touches the focused card, Enter
  // presses JUGAR and R presses RENUNCIO, each only while it shows.
  bool key(const platform::KeyEvent& e);
  // The window is being closed: ask first, with the exit dialog. False when
  // there is no table on the screen to ask from.
  bool request_exit();
  KeyboardFocus* foco() const { return turn_ ? &turn_->focus() : nullptr; }

  const escoba::partida& partida() const { return p_; }
  TableScreen* pantallados() { return screen_.get(); }
  PacingTimers& timers() { return timers_; }
  bool terminada() const { return p_.estado == escoba::fase::terminada; }
  const std::string& mensaje() const { return final_.mensaje; }
  int deals() const { return deal_number_; }
  // Whether the human's cards answer touches now.
  bool touchable() const { return view_ && view_->touchable(); }

  // The card pictures of this deal, by list.
  const std::vector<CardView*>& mano_vista(int seat) const;
  const std::vector<CardView*>& mesa_vista() const;
  const std::vector<CardView*>& monton_vista(int seat) const;
  CardView* carta(int valortotal) const { return view_ ? view_->card(valortotal) : nullptr; }
  // The banners on the screen now, oldest first.
  std::vector<const Banner*> banners() const;
  int bordes() const { return view_ ? view_->borders() : 0; }
  const std::vector<std::shared_ptr<platform::RectangleShape>>& bordes_vista() const;
  const std::vector<std::unique_ptr<Stars>>& estrellas() const;
  TableView* vista() const { return view_.get(); }
  ExitDialog* dialogo() const { return sheets_ ? sheets_->dialogo() : nullptr; }
  OptionsSheet* opciones() const { return sheets_ ? sheets_->opciones() : nullptr; }

 private:
  // Start and deal.
  void build_screen();
  void inicializar();
  void comienzapartida();
  void manos();
  void repartecartas(const escoba::resultado_reparto& r);
  void reparteChild();
  void repartecentro();
  void ponercartapanel();
  void siguientemano();
  // Opening escobas.
  void comprescinicial();
  void unaescoba();
  void dosescobas();
  void cartasamontonprimeraescoba();
  void segundaescoba();
  void takes_opening(int i);
  void amontona_apertura(int i);
  // Turns.
  void comienzabaza1();
  void comienzabaza();
  void juegapc();
  void ponercartajuego(const escoba::jugada& j, bool human);
  void compruebajugada(const escoba::jugada& j);
  void cartasamonton();
  void continuacion_plana(bool realinear, escoba::siguiente_paso s);
  void continua(escoba::siguiente_paso s);
  // The human's moves (the turn itself is `turn_`'s).
  void tirarc();
  void renunciarc();
  void cartasamontonrenuncio1();
  // The computer's claim.
  void reclamopc();
  void compruebajugadapasada();
  void cartasamontonpasada();
  // End of a deal and of the game.
  void finbaza();
  void muestratabladef();
  void amanosiguiente();
  void siguientemano1();
  void finpartida();
  // Exit dialog and options.
  void salir();
  void salirsi();
  void opc();

  // Pictures and marks.
  void marca_mesa(escoba::posiciones_mesa mesa);
  void amontona(int seat, std::span<const std::uint8_t> selecc);
  void recuento();
  void anuncia(const char* style, const std::string& message, double y, bool stars);
  void anota_escoba(int seat);
  void muestraescobas();
  escoba::posiciones_mesa mesa_seleccionada() const;
  platform::TimeMs now() const;

  platform::Stage& stage_;
  const platform::Library& library_;
  escoba::random_source& rnd_;
  TableSettings& settings_;
  TableHooks hooks_;
  TableSounds sounds_;
  PacingTimers timers_;
  escoba::partida p_;
  std::unique_ptr<TableScreen> screen_;
  std::unique_ptr<TableView> view_;
  std::unique_ptr<TableTurn> turn_;  // the human's turn: touches, keys, buttons
  std::array<int, 4> escobas_{};  // escobas announced this deal, per seat

  // The step in progress.
  escoba::resultado_reparto reparto_;
  std::size_t repartidas_ = 0;
  escoba::fixed_vector<escoba::cartas, 4> centro_;
  std::size_t centro_puestas_ = 0;
  escoba::resultado_apertura apertura_;
  platform::TimeMs anuncio_apertura_ = 0;  // when the opening banner showed; it announces both escobas
  escoba::resultado_jugada jugada_;
  escoba::lista_cartas mesa_antes_;
  platform::TimeMs salida_ = 0;  // when the card in flight left the hand
  escoba::posiciones_mesa reclamada_ = 0;
  escoba::resultado_renuncio renuncio_;
  escoba::resultado_partida final_;

  std::unique_ptr<TableSheets> sheets_;  // the exit dialog and the options sheet

  GameLogObserver log_;
  int deal_number_ = 0;
  platform::TimeMs start_ = 0;
};

}  // namespace velmora::table

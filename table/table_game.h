#pragma once
// A single-player game at the table: the chain of timed steps that deals,
// lays the opening table, takes the opening escobas, passes the turns, moves
// captures and claims to the piles, sweeps and scores each deal, and ends the
// game. Each step arms one pacing timer with the next step; only the human's
// turn waits for touches. Every decision is a call into the rules model and
// the computer players; the steps only pace and show it.
//
// The model applies a move at once, while the screen shows it over the next
// seconds; the card pictures therefore keep their own lists (hands, table,
// piles), which match the model again whenever a turn begins.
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
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "gamelog/game_event_sink.h"
#include "platform/display/library.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/stage.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/fin_partida.h"
#include "rules/partida.h"
#include "rules/random_source.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"
#include "table/banner.h"
#include "table/border_shape.h"
#include "table/card_view.h"
#include "table/exit_dialog.h"
#include "table/human_selection.h"
#include "table/options_sheet.h"
#include "table/pacing_timers.h"
#include "table/stars.h"
#include "table/table_screen.h"
#include "table/table_settings.h"
#include "table/table_sounds.h"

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
  void set_sink(escoba::game_event_sink* sink, int game_number);
  // ms from the start of the game to the beginning of the step being reported.
  double log_time() const { return static_cast<double>(log_t_); }

  // Starts a game (`comienza_fn`): counts it as played, shows the table and deals.
  void comienza_fn();
  // Stops every pacing timer and detaches every handler.
  void paratimer() { timers_.paratimer(); }
  // The next-deal step once the next-deal button's press has been let through
  // (at once, or when a full-screen advert closes); nothing outside a break.
  void pasosiguientemano();

  const escoba::partida& partida() const { return p_; }
  TableScreen* pantallados() { return screen_.get(); }
  PacingTimers& timers() { return timers_; }
  bool terminada() const { return p_.estado == escoba::fase::terminada; }
  const std::string& mensaje() const { return final_.mensaje; }
  int deals() const { return deal_number_; }
  // Whether the human's cards answer touches now.
  bool touchable() const { return touchable_; }

  // The card pictures of this deal, by list.
  const std::vector<CardView*>& mano_vista(int seat) const { return hands_[seat - 1]; }
  const std::vector<CardView*>& mesa_vista() const { return mesa_; }
  const std::vector<CardView*>& monton_vista(int seat) const { return piles_[seat - 1]; }
  CardView* carta(int valortotal) const;
  // The banners on the screen now, oldest first.
  std::vector<const Banner*> banners() const;
  int bordes() const { return static_cast<int>(bordes_.size()); }
  const std::vector<std::shared_ptr<platform::RectangleShape>>& bordes_vista() const { return bordes_list_; }
  const std::vector<std::unique_ptr<Stars>>& estrellas() const { return stars_; }
  ExitDialog* dialogo() const { return dialog_.get(); }
  OptionsSheet* opciones() const { return options_.get(); }

 private:
  // Start and deal.
  void build_screen();
  void inicializar();
  void comienzapartida();
  void manos();
  void repartecartas(const escoba::resultado_reparto& r);
  void reparteChild();
  void repartecentro();
  void reparteCentro();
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
  void ponercartajuego(CardView* card, const escoba::jugada& j, bool human);
  void compruebajugada(const escoba::jugada& j);
  void cartasamonton();
  void continuacion_plana(bool realinear, escoba::siguiente_paso s);
  void continua(escoba::siguiente_paso s);
  void posicionapanel();
  void realinea();
  // The human's turn.
  void juegaj1();
  void seleccionac(CardView* card);
  void tirarc();
  void renunciarc();
  void cartasamontonrenuncio1();
  void muestrarenuncio();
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
  void salirno();
  void opc();
  void comienza1_fn();

  // Pictures and marks.
  CardView& nueva_carta(escoba::cartas c);
  void marcacartaspc();
  void dibujaborde(CardView& card, BorderUse use);
  void dibujaborde(CardView& card, BorderUse use, const Placement& at);
  void quitaborde(int valortotal);
  void quitabordes();
  void limpia();  // borders, selection and marks cleared, cards untouchable
  void touchables(bool on);
  void amontona(int seat, std::span<const std::uint8_t> selecc);
  void recuento();
  void anuncia(const char* style, const std::string& message, double y, bool stars);
  void anota_escoba(int seat);
  void muestraescobas();
  void prune();
  escoba::posiciones_mesa mesa_seleccionada() const;
  int indice_en(const std::vector<CardView*>& list, const CardView* card) const;
  platform::TimeMs now() const;
  void mark_log(platform::TimeMs t) { log_t_ = t; }

  platform::Stage& stage_;
  const platform::Library& library_;
  escoba::random_source& rnd_;
  TableSettings& settings_;
  TableHooks hooks_;
  TableSounds sounds_;
  PacingTimers timers_;
  escoba::partida p_;
  std::unique_ptr<TableScreen> screen_;

  std::map<int, std::unique_ptr<CardView>> cards_;
  std::array<std::vector<CardView*>, 4> hands_;
  std::vector<CardView*> mesa_;
  std::array<std::vector<CardView*>, 4> piles_;
  HumanSelection sel_;
  std::map<int, std::shared_ptr<platform::RectangleShape>> bordes_;  // by card, while selected
  std::vector<std::shared_ptr<platform::RectangleShape>> bordes_list_;
  std::set<int> marcadas_;  // table cards flagged as part of the play being made
  bool touchable_ = false;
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

  std::vector<std::unique_ptr<Banner>> banners_;
  std::vector<std::unique_ptr<Stars>> stars_;
  std::unique_ptr<ExitDialog> dialog_;
  std::unique_ptr<OptionsSheet> options_;

  escoba::game_event_sink* sink_ = nullptr;
  int game_number_ = 1;
  int deal_number_ = 0;
  platform::TimeMs start_ = 0;
  platform::TimeMs log_t_ = 0;
};

}  // namespace velmora::table

/*
 * Starts a single-player game and keeps its pictures and counters up to date. comienza_fn takes a
 * fresh rules state, has build_screen put up the screen, view, turn and sheets, and
 * comienzapartida then passes control to manos for the deal. The rules state p_ can run ahead of
 * the pictures, so the pile counters and the table selection are worked out from the view's lists.
 * Without a view the list accessors return empty lists.
 */
#include "table/table_game.h"

#include "rules/carta_imagen.h"
#include "rules/puntuacion.h"
#include "platform/widgets/button_tap.h"

namespace velmora::table {

namespace {
const std::vector<CardView*> kNoCards;
const std::vector<std::shared_ptr<platform::RectangleShape>> kNoBorders;
const std::vector<std::unique_ptr<Stars>> kNoStars;
}  // namespace

// hooks_ is declared before sounds_, so sounds_ is built from the member and not from the
// parameter, which has been moved from by then.
TableGame::TableGame(platform::Stage& stage, const platform::Library& library, escoba::random_source& rnd,
                     TableSettings& settings, TableHooks hooks)
    : stage_(stage),
      library_(library),
      rnd_(rnd),
      settings_(settings),
      hooks_(std::move(hooks)),
      sounds_(hooks_.play_sound, settings_.musica),
      timers_(stage.loop()),
      p_(escoba::comienzapartida(settings.ajustes)) {}

// The timers stop first so that no pending step runs on a half-dismantled table. The sheets and
// the turn were built on the view and the screen, so they go before them.
TableGame::~TableGame() {
  timers_.paratimer();
  sheets_.reset();
  turn_.reset();
  view_.reset();
}

const std::vector<CardView*>& TableGame::mano_vista(int seat) const { return view_ ? view_->hand(seat) : kNoCards; }
const std::vector<CardView*>& TableGame::mesa_vista() const { return view_ ? view_->table() : kNoCards; }
const std::vector<CardView*>& TableGame::monton_vista(int seat) const {
  return view_ ? view_->pile(seat) : kNoCards;
}
std::vector<const Banner*> TableGame::banners() const {
  return view_ ? view_->banners() : std::vector<const Banner*>{};
}
const std::vector<std::shared_ptr<platform::RectangleShape>>& TableGame::bordes_vista() const {
  return view_ ? view_->border_shapes() : kNoBorders;
}
const std::vector<std::unique_ptr<Stars>>& TableGame::estrellas() const { return view_ ? view_->stars() : kNoStars; }

platform::TimeMs TableGame::now() const { return stage_.loop().now() - start_; }

// build_screen must precede inicializar, which dereferences the view and the turn. The log gets
// the start of the game before the first deal begins.
void TableGame::comienza_fn() {
  if (hooks_.stop_music) hooks_.stop_music();
  start_ = stage_.loop().now();
  p_ = escoba::comienzapartida(settings_.ajustes);
  if (hooks_.count_started) hooks_.count_started(settings_.ajustes);
  build_screen();
  inicializar();
  log_.game_started(now(), p_, settings_.ajustes);
  comienzapartida();
}

void TableGame::build_screen() {
  const int n = static_cast<int>(settings_.ajustes.numjugadores);
  sheets_.reset();
  turn_.reset();
  view_.reset();
  screen_ = std::make_unique<TableScreen>(stage_, library_, n, settings_.nombre, settings_.foto);
  view_ = std::make_unique<TableView>(stage_.loop(), library_, screen_->root(), settings_.tipobar,
                                      [this] { sounds_.lanza(); },
                                      FlightTimers{timers_.timedespl2, timers_.timedespl1, timers_.timedespl3});
  turn_ = std::make_unique<TableTurn>(*screen_, *view_, timers_,
                                      TableTurnRules{[this](const HumanSelection&) {
                                                       // A claim passes only with a table card selected and
                                                       // when the rules accept it for seat 1, the human.
                                                       const escoba::posiciones_mesa mesa = mesa_seleccionada();
                                                       return mesa != 0 && escoba::compruebarenuncio(p_, 1, mesa) ==
                                                                               escoba::error_jugada::ninguno;
                                                     },
                                                     [this] { tirarc(); }, [this] { renunciarc(); },
                                                     [this] { salir(); }, [this] { return dialogo(); }});
  sheets_ = std::make_unique<TableSheets>(*screen_, *view_, settings_);
  view_->set_on_rest([this] {
    screen_->raise_score_box();
    turn_->refresh();
  });
  for (int s = 1; s <= 4; ++s) {
    SeatBox& box = screen_->cuadroap(s);
    if (s == 1) {
      box.avatar().rellena(settings_.nombre, settings_.foto);
    } else {
      // With two players seats 2 to 4 all read JUG 2, so the opponent has that name whichever of
      // them is in play; otherwise seat 3 reads JUG 3.
      const int shown = (n == 2) ? 2 : s;
      box.avatar().rellena("JUG " + std::to_string(shown), "pc");
    }
    box.set_escobas(0);
  }
  screen_->cuadropuntos().ceros();
  screen_->jugar_bt().set_visible(false);
  screen_->renunciar_bt().set_visible(false);
  screen_->nomuestratabla();
  platform::set_button_tap(screen_->homebt(), [this] { salir(); });
  platform::set_button_tap(screen_->confbt(), [this] { opc(); });
}

void TableGame::inicializar() {
  view_->clear_cards();
  turn_->seleccion().clear();
}

void TableGame::comienzapartida() {
  for (int s = 1; s <= 4; ++s) screen_->cuadroap(s).object()->set_visible(p_.enjuego(s));
  screen_->muestrabaraja(settings_.tipobar);
  manos();
}

void TableGame::anuncia(const char* style, const std::string& message, double y, bool stars) {
  view_->announce(style, message, y, stars);
}

void TableGame::anota_escoba(int seat) {
  // The count goes up before it is shown: a first escoba for seat 3 takes escobas_[2] from 0 to 1
  // and shows 1.
  screen_->anota_escoba(seat, seat, ++escobas_[seat - 1]);
}

void TableGame::muestraescobas() {
  for (int s = 1; s <= 4; ++s)
    if (p_.enjuego(s)) screen_->cuadroap(s).set_escobas(escobas_[s - 1]);
}

void TableGame::recuento() {
  // The counters of the piles as they lie on the screen, by the model's recount.
  escoba::partida shown = p_;
  for (int s = 0; s < 4; ++s) {
    shown.cartasganadas[s].clear();
    for (CardView* c : view_->pile(s + 1)) shown.cartasganadas[s].push_back(escoba::cartas(c->valortotal()));
  }
  escoba::actualizapuntos(shown);
  // Written after the recount, so that the escobas announced so far stand in place of any figure
  // the recount left.
  for (int s = 0; s < 4; ++s) shown.puntuaciones[s][escoba::kEscobas] = escobas_[s];
  screen_->cuadropuntos().muestracontadores(shown.puntuaciones);
}

void TableGame::amontona(int seat, std::span<const std::uint8_t> selecc) {
  view_->to_pile(seat, selecc, sounds_.on());
  recuento();
}

// Bit i refers to the card at index i of the view's table, so the mask fits only while that list
// has the order the mask was made for.
void TableGame::marca_mesa(escoba::posiciones_mesa mesa) {
  const auto& cards = view_->table();
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (mesa & escoba::bit_mesa(static_cast<int>(i))) view_->mark(cards[i]->valortotal());
}

// The selection holds card numbers, while the rules want table positions. With cards 7, 23 and 31
// on the table and 31 selected, the index is 2 and the result is bit_mesa(2). A card not found on
// the table is left out, so 0 means there is nothing to claim.
escoba::posiciones_mesa TableGame::mesa_seleccionada() const {
  escoba::posiciones_mesa bits = 0;
  for (int n : turn_->seleccion().table_cards()) {
    const int i = TableView::index_in(view_->table(), carta(n));
    if (i >= 0) bits |= escoba::bit_mesa(i);
  }
  return bits;
}

}  // namespace velmora::table

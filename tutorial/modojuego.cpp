/*
 * Plays the lesson as a chain of timed callbacks: a banner grows, and once full size it starts
 * another wait, the computer's move or a step open to touches. A throw flies, lands and is
 * checked; the check, or the capture it leads to, arms the next step. The lesson object decides
 * each change first, then the view follows, with cards matched by number. Both hold their own copy
 * of the hands and the table, so whatever moves a card must change the two of them.
 */
#include "tutorial/modojuego.h"

#include <cstdio>

#include "table/border_shape.h"
#include "table/card_geometry.h"
#include "table/pacing_timers.h"

namespace velmora::tutorial {

namespace {

constexpr double kEscalaEstrella = 0.2;

// The banner that opens each step of the script.
int cartel_de(paso p, int cartas_en_mesa) {
  // Banner 4 is missing here because agrandatexto chains it after banner 3. At the end the table
  // count chooses: one card left gives 8, any other count gives 9.
  switch (p) {
    case paso::introduccion: return 0;
    case paso::primera_captura: return 1;
    case paso::pc_descarta:
    case paso::pc_falla: return 2;
    case paso::poner_carta: return 3;
    case paso::renuncio: return 6;
    case paso::ultima_captura: return 7;
    case paso::final: return cartas_en_mesa == 1 ? 8 : 9;
  }
  return 0;
}

}  // namespace

modojuego::modojuego(platform::EventLoop& loop, const platform::Library& library, std::function<void()> lanza,
                     std::function<void()> al_cerrar)
    : loop_(loop),
      library_(library),
      lanza_(std::move(lanza)),
      al_cerrar_(std::move(al_cerrar)),
      pantalla_(library.create("modojuego")),
      timecartel_(loop, 1000),
      timecartel4_(loop, 3000),
      time_(loop, 1500),
      timeamonton_(loop, 1500),
      timeatusitio_(loop, 400),
      timemarcar_(loop, 500),
      timedespl3_(loop, 10) {
  // The view and the button lookups below dereference the screen, so an empty one is used when the
  // library has none.
  if (!pantalla_) pantalla_ = std::make_shared<platform::DisplayObject>();
  // The lesson deals nothing: its one flight is a played card's.
  vista_ = std::make_unique<table::TableView>(loop_, library_, *pantalla_, tipobar, lanza_,
                                              table::FlightTimers{timedespl3_, timedespl3_, timedespl3_});
  for (int n = 0; n < 10; ++n) {
    // A missing banner still gets its cartel, with a null object, so the script can index all ten
    // by number.
    platform::DisplayObject* b = n == 5 ? nullptr : pantalla_->find("texto" + std::to_string(n));
    if (b) b->set_visible(false);
    carteles_[n] = cartel(loop_, b);
  }
  // Needs the view built above, since the turn keeps working on it.
  creaturno();
  if (auto* v = pantalla_->find("volverbt")) v->set_on_tap([this](const platform::PointerEvent&) { volver(); });
  jugada();
}

// The own turn is the tables' one; the script lets through only the cards
// of its step, and JUGAR or RENUNCIO show as it says.
void modojuego::creaturno() {
  table::TableTurnRules reglas{[this](const table::HumanSelection&) { return leccion_.muestra_renunciar(); },
                               [this] { tirarc(); }, [this] { renunciarc(); }, nullptr, nullptr};
  // No score box in the lesson: Tab has nothing to hold up.
  table::TurnControls controles{.root = *pantalla_,
                                .jugar = control("jugar_bt"),
                                .renunciar = control("renunciar_bt"),
                                .tabla = nullptr,
                                .muestratabla = {}};
  // The driver is given the lesson's own selection, not a second one, so a touch it takes is at
  // once what leccion_ adds up in suma and reads in tirarc.
  turno_ = std::make_unique<table::TableTurn>(std::move(controles), *vista_, timeatusitio_, std::move(reglas),
                                              &leccion_.cartasseleccionadas());
  turno_->limita({[this](int c) { return leccion_.tocable(c); }, [this] { tocada(); }});
  turno_->quita_botones();
  // The view outlives the turn when the screen closes, hence the check.
  vista_->set_on_rest([this] {
    if (turno_) turno_->refresh();
  });
}

platform::DisplayObject& modojuego::control(const char* nombre) {
  if (platform::DisplayObject* c = pantalla_->find(nombre)) return *c;
  // Growing the vector moves only the shared pointers, not the objects, so references returned
  // earlier stay valid.
  return *sin_control_.emplace_back(std::make_shared<platform::DisplayObject>());
}

bool modojuego::key(const platform::KeyEvent& e) {
  if (!turno_ || e.key == platform::Key::escape) return false;
  return turno_->key(e);
}

modojuego::~modojuego() {
  // Armed steps capture this, so they are cancelled before the members go. After volver this
  // simply runs a second time.
  for (platform::Timer* t : timers()) {
    t->reset();
    t->detach_all();
  }
  pantalla_->remove_from_parent();
}

std::vector<platform::Timer*> modojuego::timers() {
  // Both teardown loops rely on this list; a timer left out of it could still fire into a closed
  // screen.
  return {&timecartel_, &timecartel4_, &time_, &timeamonton_, &timeatusitio_, &timemarcar_, &timedespl3_};
}

platform::DisplayObject* modojuego::banner(int n) const {
  return n >= 0 && n < 10 ? carteles_[n].objeto() : nullptr;
}

platform::DisplayObject* modojuego::estrella_de(int valortotal) const {
  auto it = estrellas_.find(valortotal);
  return it == estrellas_.end() ? nullptr : it->second.get();
}

// --- dealing -----------------------------------------------------------------

void modojuego::creacartas() {
  for (int n : leccion_.cartasj1()) vista_->put_in_hand(1, vista_->create_card(n));
  for (int n : leccion_.cartaspc()) vista_->put_in_hand(3, vista_->create_card(n));
  for (int n : leccion_.cartaspuestas()) vista_->put_on_table(vista_->create_card(n));
}

void modojuego::ponercartas1() {
  // The position in the hand is also the slot, so the order in which creacartas adds the cards
  // decides where they lie.
  const auto& mano = vista_->hand(1);
  for (std::size_t k = 0; k < mano.size(); ++k) {
    mano[k]->place(table::hand_slot(1, static_cast<int>(k)));
    mano[k]->show_picture(table::face_picture(mano[k]->valortotal(), tipobar));
  }
  const auto& pc = vista_->hand(3);
  for (std::size_t k = 0; k < pc.size(); ++k) {
    pc[k]->place(table::hand_slot(3, static_cast<int>(k)));
    pc[k]->show_picture(table::back_picture(tipobar));
  }
  const auto& mesa = vista_->table();
  for (std::size_t k = 0; k < mesa.size(); ++k) {
    mesa[k]->place(table::table_slot(table::kOpeningLayout, static_cast<int>(k)));
    mesa[k]->show_picture(table::face_picture(mesa[k]->valortotal(), tipobar));
  }
}

void modojuego::jugada() {
  creacartas();
  ponercartas1();
  table::arm(timecartel_, [this] { ponercartel(0); });
}

// --- banners and steps -------------------------------------------------------

void modojuego::ponercartel(int n) {
  // Texts 1 and 6 change with the selection, so the starting one is written before the banner
  // begins to grow.
  if (n == 1) pon_texto(1, leccion_.texto_banner());
  if (n == 6) pon_texto(6, kTexto6Inicial);
  carteles_[n].agranda([this, n] { agrandatexto(n); });
}

// What follows each banner once it has grown.
void modojuego::agrandatexto(int n) {
  // Touches open only when the banner is fully grown. Step poner_carta takes the longest way:
  // banner 3 grows, stays 3000 ms, is hidden, and banner 4 grows before abre_paso runs.
  switch (n) {
    case 0: table::arm(timecartel4_, [this] { primerajugada(); }); break;
    case 2: table::arm(time_, [this] { juegapc(); }); break;
    case 3:
      table::arm(timecartel4_, [this] {
        carteles_[3].oculta();
        ponercartel(4);
      });
      break;
    case 1:
    case 4:
    case 6:
    case 7: abre_paso(); break;
    default: break;  // the closing banners: nothing more happens
  }
}

void modojuego::primerajugada() {
  carteles_[0].oculta();
  // The step must change before banner 1 is shown, because ponercartel asks for a text that is
  // null outside the first capture and the renuncio.
  leccion_.primerajugada();
  table::arm(timecartel_, [this] { ponercartel(1); });
}

void modojuego::abre_paso() {
  // The lesson fills its marked and touchable cards first; the stars and the touches are both read
  // from them.
  leccion_.abre_paso();
  actualiza_estrellas();
  if (leccion_.espera_jugador()) turno_->touchables(true);
}

void modojuego::comienzabaza1() {
  const std::optional<paso> p = leccion_.comienzabaza1();
  if (!p) return;
  // The table is counted now, before the wait, and the banner number travels in the callback.
  const int n = cartel_de(*p, static_cast<int>(leccion_.cartaspuestas().size()));
  table::arm(timecartel_, [this, n] { ponercartel(n); });
}

// --- the player's taps -------------------------------------------------------

// After a touch the driver took: the stars and the banner follow the selection.
void modojuego::tocada() {
  actualiza_estrellas();
  if (const char* texto = leccion_.texto_banner()) pon_texto(leccion_.vez() == 1 ? 1 : 6, texto);
}

void modojuego::tirarc() {
  const std::optional<tirada> t = leccion_.tirarc();
  if (!t) return;
  carteles_[t->suma15 ? 1 : 4].oculta();
  carteles_[1].oculta();
  carteles_[7].oculta();
  turno_->termina();
  // The lesson has already put the card on its table, while the view still holds it in the hand
  // until this call.
  ponercartajuego(t->carta, true);
}

void modojuego::renunciarc() {
  // This method is public, so a call while RENUNCIO is hidden must change nothing.
  if (!leccion_.muestra_renunciar()) return;
  std::vector<int> reclamadas = leccion_.renunciarc();
  carteles_[6].oculta();
  turno_->termina();
  for (int c : reclamadas) pon_borde(c, table::BorderUse::claimed);
  // The list is copied into the callback because the local one is gone when the 1500 ms are over.
  table::arm(timeamonton_, [this, reclamadas] { cartasamontonrenuncio1(reclamadas); });
}

void modojuego::volver() {
  if (cerrado_) return;
  cerrado_ = true;
  // Pending steps use the turn and the view, so they are cancelled before either is dropped.
  for (platform::Timer* t : timers()) {
    t->reset();
    t->detach_all();
  }
  // A banner still growing would otherwise reach agrandatexto and arm a timer again.
  for (cartel& c : carteles_) c.para();
  // The cards' own flights stop with them; the turn goes before its view.
  turno_.reset();
  vista_.reset();
  pantalla_->remove_from_parent();
  // The owner may drop this screen from the callback: run it from a copy.
  if (std::function<void()> cerrar = al_cerrar_) cerrar();
}

// --- moves -------------------------------------------------------------------

void modojuego::juegapc() {
  carteles_[2].oculta();
  const int c = leccion_.juegapc();
  ponercartajuego(c, false);
}

void modojuego::ponercartajuego(int valortotal, bool del_jugador) {
  const int seat = del_jugador ? 1 : 3;
  const int k = table::TableView::index_in(vista_->hand(seat), carta(valortotal));
  vista_->play(seat, k, del_jugador, [this, valortotal, del_jugador] { aterriza(valortotal, del_jugador); });
}

void modojuego::aterriza(int /*valortotal*/, bool del_jugador) {
  if (!del_jugador) table::arm(timemarcar_, [this] { marcacartaspc(); });
  compruebajugada();
}

void modojuego::marcacartaspc() {
  for (int c : leccion_.cartaspuestas()) {
    if (leccion_.seleccionada(c)) pon_borde(c, table::BorderUse::marked);
  }
}

void modojuego::compruebajugada() {
  std::vector<int> captura = leccion_.compruebajugada();
  // A capture stays on the table for 1500 ms and cartasamonton then arms the next step. Returning
  // here keeps the step from being armed twice.
  if (!captura.empty()) {
    table::arm(timeamonton_, [this, captura] { cartasamonton(captura); });
    return;
  }
  vista_->remove_borders();
  actualiza_estrellas();
  const int mesa = static_cast<int>(leccion_.cartaspuestas().size());
  if (leccion::relayout_tras_descarte(mesa) && leccion_.quedan_cartas())
    vista_->relayout_later(timeatusitio_);
  // After a plain discard the next banner starts 2500 ms after landing: 1500 here and 1000 in
  // comienzabaza1. A new layout, due at 400 ms, starts well before it.
  if (leccion_.quedan_cartas()) table::arm(time_, [this] { comienzabaza1(); });
}

void modojuego::cartasamonton(std::vector<int> captura) {
  al_monton(captura);
  vista_->remove_borders();
  actualiza_estrellas();
  vista_->relayout_later(timeatusitio_);
  if (leccion_.quedan_cartas()) table::arm(time_, [this] { comienzabaza1(); });
}

void modojuego::cartasamontonrenuncio1(std::vector<int> reclamadas) {
  al_monton(reclamadas);
  vista_->remove_borders();
  actualiza_estrellas();
  if (!leccion_.cartaspuestas().empty() && leccion_.quedan_cartas())
    vista_->relayout_later(timeatusitio_);
  // comienzabaza1 is not called on this path: leccion_.renunciarc has already moved the script to
  // the last capture, so its banner is shown directly.
  table::arm(timecartel_, [this] { ponercartel(7); });
}

// --- marks and controls ------------------------------------------------------

void modojuego::pon_borde(int valortotal, table::BorderUse uso) {
  // Removing any earlier border first leaves a card with one at most, in its latest use.
  vista_->remove_border(valortotal);
  if (table::CardView* c = carta(valortotal)) vista_->draw_border(*c, uso);
}

// Taken cards go to the player's pile, in the order the lesson names them.
void modojuego::al_monton(const std::vector<int>& cartas) {
  for (int c : cartas) {
    // The position is looked up again for each card, so taking one away cannot leave a stale index
    // for the next. A card the view lacks is skipped here but still leaves the lesson's table.
    const int i = table::TableView::index_in(vista_->table(), carta(c));
    if (i < 0) continue;
    const std::uint8_t posicion[] = {static_cast<std::uint8_t>(i)};
    vista_->to_pile(1, posicion, false);
  }
  leccion_.retira(cartas);
}

// A star sits on every marked card that is not selected.
void modojuego::actualiza_estrellas() {
  // The first pass drops stars that no longer apply, the second adds missing ones, so repeated
  // calls never double a star. Selecting a marked card removes its star and deselecting it creates
  // a new one. Erasing returns the next entry, so the iterator advances by hand only when a star
  // is kept.
  for (auto it = estrellas_.begin(); it != estrellas_.end();) {
    if (leccion_.con_estrella(it->first)) {
      ++it;
      continue;
    }
    it->second->remove_from_parent();
    it = estrellas_.erase(it);
  }
  for (int n : leccion_.marcadas()) {
    if (!leccion_.con_estrella(n) || estrellas_.count(n)) continue;
    std::shared_ptr<platform::DisplayObject> estrella = library_.create("estrella");
    table::CardView* c = carta(n);
    if (!estrella || !c) continue;
    estrella->set_scale(kEscalaEstrella);
    // The star lies over the card and must not take the touch meant for it.
    estrella->set_mouse_enabled(false);
    c->clip().add_child(estrella);
    estrellas_[n] = std::move(estrella);
  }
}

void modojuego::pon_texto(int n, const char* texto) {
  platform::DisplayObject* b = carteles_[n].objeto();
  // A missing banner, a null text or a banner without a text field leaves things as they are.
  if (!b || !texto) return;
  if (auto* campo = b->find_as<platform::TextField>("texto")) campo->set_text(texto);
}

}  // namespace velmora::tutorial

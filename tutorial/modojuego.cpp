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
  if (!pantalla_) pantalla_ = std::make_shared<platform::DisplayObject>();
  jugar_bt_ = pantalla_->find("jugar_bt");
  renunciar_bt_ = pantalla_->find("renunciar_bt");
  for (int n = 0; n < 10; ++n) {
    platform::DisplayObject* b = n == 5 ? nullptr : pantalla_->find("texto" + std::to_string(n));
    if (b) b->set_visible(false);
    carteles_[n] = cartel(loop_, b);
  }
  if (jugar_bt_) jugar_bt_->set_on_tap([this](const platform::PointerEvent&) { tirarc(); });
  if (renunciar_bt_) renunciar_bt_->set_on_tap([this](const platform::PointerEvent&) { renunciarc(); });
  if (auto* v = pantalla_->find("volverbt")) v->set_on_tap([this](const platform::PointerEvent&) { volver(); });
  actualiza_botones();
  jugada();
}

modojuego::~modojuego() {
  for (platform::Timer* t : timers()) {
    t->reset();
    t->detach_all();
  }
  pantalla_->remove_from_parent();
}

std::vector<platform::Timer*> modojuego::timers() {
  return {&timecartel_, &timecartel4_, &time_, &timeamonton_, &timeatusitio_, &timemarcar_, &timedespl3_};
}

table::CardView* modojuego::carta(int valortotal) {
  auto it = cartas_.find(valortotal);
  return it == cartas_.end() ? nullptr : it->second.get();
}

platform::DisplayObject* modojuego::banner(int n) const {
  return n >= 0 && n < 10 ? carteles_[n].objeto() : nullptr;
}

platform::DisplayObject* modojuego::estrella_de(int valortotal) const {
  auto it = estrellas_.find(valortotal);
  return it == estrellas_.end() ? nullptr : it->second.get();
}

std::size_t modojuego::num_bordes() const { return bordes_.size(); }

// --- dealing -----------------------------------------------------------------

void modojuego::creacartas() {
  auto crea = [this](int n) {
    std::shared_ptr<platform::Clip> clip = library_.create_clip("carta");
    if (!clip) clip = std::make_shared<platform::Clip>(std::make_shared<const std::vector<platform::ClipFrame>>(142));
    pantalla_->add_child(clip);
    clip->set_on_tap([this, n](const platform::PointerEvent&) { seleccionac(n); });
    cartas_[n] = std::make_unique<table::CardView>(n, clip, loop_, lanza_);
  };
  for (int n : leccion_.cartasj1()) crea(n);
  for (int n : leccion_.cartaspc()) crea(n);
  for (int n : leccion_.cartaspuestas()) crea(n);
}

void modojuego::ponercartas1() {
  const auto& mano = leccion_.cartasj1();
  for (std::size_t k = 0; k < mano.size(); ++k) {
    carta(mano[k])->place(table::hand_slot(1, static_cast<int>(k)));
    carta(mano[k])->show_picture(table::face_picture(mano[k], tipobar));
  }
  const auto& pc = leccion_.cartaspc();
  for (std::size_t k = 0; k < pc.size(); ++k) {
    carta(pc[k])->place(table::hand_slot(3, static_cast<int>(k)));
    carta(pc[k])->show_picture(table::back_picture(tipobar));
  }
  const auto& mesa = leccion_.cartaspuestas();
  for (std::size_t k = 0; k < mesa.size(); ++k) {
    carta(mesa[k])->place(table::table_slot(table::kOpeningLayout, static_cast<int>(k)));
    carta(mesa[k])->show_picture(table::face_picture(mesa[k], tipobar));
  }
}

void modojuego::jugada() {
  creacartas();
  ponercartas1();
  table::arm(timecartel_, [this] { ponercartel(0); });
}

// --- banners and steps -------------------------------------------------------

void modojuego::ponercartel(int n) {
  if (n == 1) pon_texto(1, leccion_.texto_banner());
  if (n == 6) pon_texto(6, kTexto6Inicial);
  carteles_[n].agranda([this, n] { agrandatexto(n); });
}

// What follows each banner once it has grown.
void modojuego::agrandatexto(int n) {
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
  leccion_.primerajugada();
  table::arm(timecartel_, [this] { ponercartel(1); });
}

void modojuego::abre_paso() {
  leccion_.abre_paso();
  actualiza_estrellas();
}

void modojuego::comienzabaza1() {
  const std::optional<paso> p = leccion_.comienzabaza1();
  if (!p) return;
  const int n = cartel_de(*p, static_cast<int>(leccion_.cartaspuestas().size()));
  table::arm(timecartel_, [this, n] { ponercartel(n); });
}

// --- the player's taps -------------------------------------------------------

void modojuego::seleccionac(int valortotal) {
  const toque t = leccion_.seleccionac(valortotal);
  if (!t.aceptado) return;
  if (t.soltada) quita_borde(t.soltada);
  if (t.seleccionada) {
    pon_borde(valortotal, table::BorderUse::touched);
  } else {
    quita_borde(valortotal);
  }
  actualiza_estrellas();
  actualiza_botones();
  if (const char* texto = leccion_.texto_banner()) pon_texto(leccion_.vez() == 1 ? 1 : 6, texto);
}

void modojuego::tirarc() {
  const std::optional<tirada> t = leccion_.tirarc();
  if (!t) return;
  carteles_[t->suma15 ? 1 : 4].oculta();
  carteles_[1].oculta();
  carteles_[7].oculta();
  actualiza_botones();
  quita_borde(t->carta);
  ponercartajuego(t->carta, true);
}

void modojuego::renunciarc() {
  if (!leccion_.muestra_renunciar()) return;
  std::vector<int> reclamadas = leccion_.renunciarc();
  carteles_[6].oculta();
  actualiza_botones();
  for (int c : reclamadas) pon_borde(c, table::BorderUse::claimed);
  table::arm(timeamonton_, [this, reclamadas] { cartasamontonrenuncio1(reclamadas); });
}

void modojuego::volver() {
  if (cerrado_) return;
  cerrado_ = true;
  for (platform::Timer* t : timers()) {
    t->reset();
    t->detach_all();
  }
  for (cartel& c : carteles_) c.para();
  // The cards' own flights stop with them.
  cartas_.clear();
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
  table::CardView* c = carta(valortotal);
  const int n = static_cast<int>(leccion_.cartaspuestas().size());
  table::Placement destino = table::table_slot(table::layout_for_played(n), n - 1);
  destino.rotation = 0;
  const table::Flight vuelo(c->placement(), destino);
  c->clip().bring_to_front();
  table::fly(
      timedespl3_,
      [this, c, vuelo](int paso_vuelo) {
        if (paso_vuelo == 1 && lanza_) lanza_();
        c->place(vuelo.at(paso_vuelo));
      },
      [this, valortotal, del_jugador] { aterriza(valortotal, del_jugador); });
}

void modojuego::aterriza(int valortotal, bool del_jugador) {
  if (del_jugador) {
    pon_borde(valortotal, table::BorderUse::landed);
  } else {
    carta(valortotal)->cambiocarta(table::face_picture(valortotal, tipobar));
    table::arm(timemarcar_, [this] { marcacartaspc(); });
  }
  compruebajugada();
}

void modojuego::marcacartaspc() {
  for (int c : leccion_.cartaspuestas()) {
    if (leccion_.seleccionada(c)) pon_borde(c, table::BorderUse::marked);
  }
}

void modojuego::compruebajugada() {
  std::vector<int> captura = leccion_.compruebajugada();
  if (!captura.empty()) {
    table::arm(timeamonton_, [this, captura] { cartasamonton(captura); });
    return;
  }
  quita_bordes();
  actualiza_estrellas();
  const int mesa = static_cast<int>(leccion_.cartaspuestas().size());
  if (leccion::relayout_tras_descarte(mesa) && leccion_.quedan_cartas())
    table::arm(timeatusitio_, [this] { posicionapanel(); });
  if (leccion_.quedan_cartas()) table::arm(time_, [this] { comienzabaza1(); });
}

void modojuego::cartasamonton(std::vector<int> captura) {
  for (int c : captura) carta(c)->amonton(1, false);
  leccion_.retira(captura);
  quita_bordes();
  actualiza_estrellas();
  table::arm(timeatusitio_, [this] { posicionapanel(); });
  if (leccion_.quedan_cartas()) table::arm(time_, [this] { comienzabaza1(); });
}

void modojuego::cartasamontonrenuncio1(std::vector<int> reclamadas) {
  for (int c : reclamadas) carta(c)->amonton(1, false);
  leccion_.retira(reclamadas);
  quita_bordes();
  actualiza_estrellas();
  if (!leccion_.cartaspuestas().empty() && leccion_.quedan_cartas())
    table::arm(timeatusitio_, [this] { posicionapanel(); });
  table::arm(timecartel_, [this] { ponercartel(7); });
}

void modojuego::posicionapanel() {
  const auto& mesa = leccion_.cartaspuestas();
  const int m = static_cast<int>(mesa.size());
  for (int k = 0; k < m; ++k) carta(mesa[k])->atusitio(k, m);
}

// --- marks and controls ------------------------------------------------------

void modojuego::pon_borde(int valortotal, table::BorderUse uso) {
  quita_borde(valortotal);
  table::CardView* c = carta(valortotal);
  if (!c) return;
  const platform::Clip& clip = c->clip();
  const platform::Rect caja = table::border_box(uso, tipobar, clip.x(), clip.y(), clip.width(), clip.height());
  auto borde = std::make_shared<platform::RectangleShape>(caja, table::kBorderColor, table::kBorderWidth);
  pantalla_->add_child(borde);
  bordes_[valortotal] = std::move(borde);
}

void modojuego::quita_borde(int valortotal) {
  auto it = bordes_.find(valortotal);
  if (it == bordes_.end()) return;
  it->second->remove_from_parent();
  bordes_.erase(it);
}

void modojuego::quita_bordes() {
  for (auto& [n, borde] : bordes_) borde->remove_from_parent();
  bordes_.clear();
}

// A star sits on every marked card that is not selected.
void modojuego::actualiza_estrellas() {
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
    estrella->set_mouse_enabled(false);
    c->clip().add_child(estrella);
    estrellas_[n] = std::move(estrella);
  }
}

void modojuego::actualiza_botones() {
  if (jugar_bt_) jugar_bt_->set_visible(leccion_.muestra_jugar());
  if (renunciar_bt_) renunciar_bt_->set_visible(leccion_.muestra_renunciar());
}

void modojuego::pon_texto(int n, const char* texto) {
  platform::DisplayObject* b = carteles_[n].objeto();
  if (!b || !texto) return;
  if (auto* campo = b->find_as<platform::TextField>("texto")) campo->set_text(texto);
}

}  // namespace velmora::tutorial

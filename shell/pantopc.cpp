/*
 * Shows and edits the table settings it is given by reference, so a choice is in the caller's
 * settings as soon as it is tapped. Each handler changes the settings first and then redraws from
 * them; the handlers that change the kind of game also refresh the wins count. Controls are looked
 * up by name each time, and one missing from the artwork is skipped. Once muestramulti has run,
 * the seats and the strength can no longer be tapped, while the deck and the sound still can.
 */
#include "shell/pantopc.h"

#include "platform/display/clip.h"
#include "platform/display/text_field.h"
#include "table/table_screen.h"
#include "platform/widgets/button_tap.h"

namespace velmora::shell {

namespace {
// Deck design -> its button, its marker and the preview's frame.
struct DeckChoice {
  const char* button;
  const char* marker;
  int frame;
};
// Indexed by tipobar. The frames run the other way: design 0 previews on frame 3 and design 2 on
// frame 1.
constexpr DeckChoice kDeckChoices[3] = {
    {"baraja1", "barmarca1", 3}, {"baraja2", "barmarca2", 2}, {"baraja3", "barmarca3", 1}};

// The sound switch runs the other way round from the two-state toggles: a
// clip shows its first frame while sound is on.
void muestrasonido(platform::DisplayObject& control, bool on) {
  // A control that is no clip, or has fewer than two frames, falls through to the ordinary toggle
  // display.
  if (auto* clip = dynamic_cast<platform::Clip*>(&control); clip && clip->total_frames() >= 2) {
    clip->show_frame(on ? 1 : 2);
    return;
  }
  table::muestraestado(control, on);
}
}  // namespace

pantopc::pantopc(const platform::Library& library, table::TableSettings& opciones,
                 const accounts::LocalStatistics* memoria, PantopcHooks hooks)
    : opciones_(opciones), memoria_(memoria), hooks_(std::move(hooks)), pantalla_(library.create("pantopc")) {
  if (!pantalla_) pantalla_ = std::make_shared<platform::DisplayObject>();
  pantalla_->set_name("pantallaopciones");
  pantalla_->set_position(kPantopcX, 0);
  // Before a game the screen stands on the menu's felt, not over a table.
  if (auto fondo = library.create("fondomenu")) {
    // Cancels the screen's own offset: the screen stands at -120, so a child at +120 lands on 0 in
    // the parent's coordinates.
    fondo->set_x(-kPantopcX);
    pantalla_->add_child_at(fondo, 0);
    if (auto* velo = control("velo")) velo->set_opacity(0.5);
  }
  if (auto* m = control("menubt")) m->set_visible(true);
  if (auto* p = control("puntuacion")) p->set_visible(true);
  // Replaces the settings as a whole, keeping just the seats and the strength, so a multi mode set
  // by an earlier online visit is not simply carried over.
  opciones_.ajustes = escoba::ajustes_un_jugador(opciones_.ajustes.numjugadores, opciones_.ajustes.tipounjugador);
  muestra_opciones();
  muestra_ganadas();
  conecta("njug1", &pantopc::njug1_fn);
  conecta("njug2", &pantopc::njug2_fn);
  conecta("baraja1", &pantopc::baraja1_fn2);
  conecta("baraja2", &pantopc::baraja2_fn2);
  conecta("baraja3", &pantopc::baraja3_fn2);
  if (auto* c = control("comienza")) platform::set_button_tap(*c, hooks_.comienza_fn);
  if (auto* c = control("menubt")) platform::set_button_tap(*c, hooks_.vuelvemenu_fn);
  conecta("soundbt", &pantopc::sound_fn);
  conecta("facilbt", &pantopc::facil_fn);
  conecta("dificilbt", &pantopc::dificil_fn);
}

pantopc::~pantopc() { pantalla_->remove_from_parent(); }

void pantopc::conecta(std::string_view name, void (pantopc::*handler)()) {
  if (auto* c = control(name)) platform::set_button_tap(*c, [this, handler] { (this->*handler)(); });
}

void pantopc::muestra_opciones() {
  // The online form shows two seats and neither strength lit, whatever the settings say.
  const bool cuatro = opciones_.ajustes.numjugadores == 4 && !multi_;
  const bool facil = opciones_.ajustes.tipounjugador == escoba::fuerza::facil;
  const std::pair<const char*, bool> estados[] = {
      {"njug1", !cuatro}, {"njug2", cuatro}, {"facilbt", facil && !multi_}, {"dificilbt", !facil && !multi_}};
  for (const auto& [name, on] : estados)
    if (auto* c = control(name)) table::muestraestado(*c, on);
  if (auto* c = control("soundbt")) muestrasonido(*c, opciones_.musica);
  for (int d = 0; d < 3; ++d)
    if (auto* m = control(kDeckChoices[d].marker)) table::muestraestado(*m, opciones_.tipobar == d);
  // The preview needs a valid index: a tipobar of 7 lights no marker and previews the third
  // design, on frame 1.
  const int tipobar = opciones_.tipobar >= 0 && opciones_.tipobar < 3 ? opciones_.tipobar : 2;
  if (auto* bar = dynamic_cast<platform::Clip*>(control("bar"))) bar->show_frame(kDeckChoices[tipobar].frame);
}

// The wins count `puntuacion` holds a clip `puntos` with the text field `puntos`.
platform::TextField* pantopc::campo_puntos() const {
  // The outer and inner objects share the name puntos, hence two lookups; a break anywhere in the
  // chain gives null.
  auto* puntos = control("puntuacion");
  if (puntos) puntos = puntos->find("puntos");
  return puntos ? puntos->find_as<platform::TextField>("puntos") : nullptr;
}

void pantopc::muestra_ganadas() {
  platform::TextField* texto = campo_puntos();
  if (!texto) return;
  const auto& a = opciones_.ajustes;
  // The count belongs to the pair of mode and strength, so it must be read again whenever either
  // changes.
  const std::uint32_t ganadas = memoria_ ? memoria_->won(escoba::texto(a.dificultad), escoba::texto(a.tipounjugador)) : 0;
  texto->set_text(std::to_string(ganadas));
}

std::string pantopc::puntos() const {
  platform::TextField* texto = campo_puntos();
  return texto ? texto->text() : std::string();
}

void pantopc::njug1_fn() {
  // A tap on the seat count already chosen changes nothing; only 4 seats can turn into 2.
  if (opciones_.ajustes.numjugadores != 4) return;
  opciones_.ajustes = escoba::ajustes_un_jugador(2, opciones_.ajustes.tipounjugador);
  muestra_opciones();
  muestra_ganadas();
}

void pantopc::njug2_fn() {
  if (opciones_.ajustes.numjugadores != 2) return;
  opciones_.ajustes = escoba::ajustes_un_jugador(4, opciones_.ajustes.tipounjugador);
  muestra_opciones();
  muestra_ganadas();
}

void pantopc::facil_fn() {
  // Strength is set in place, leaving the seats and dificultad as they are, whereas a seat change
  // rebuilds all of ajustes.
  opciones_.ajustes.tipounjugador = escoba::fuerza::facil;
  muestra_opciones();
  muestra_ganadas();
}

void pantopc::dificil_fn() {
  opciones_.ajustes.tipounjugador = escoba::fuerza::dificil;
  muestra_opciones();
  muestra_ganadas();
}

void pantopc::muestramulti() {
  // Set before the redraw below, which reads it to leave both strength buttons unlit.
  multi_ = true;
  opciones_.ajustes.numjugadores = 2;
  opciones_.ajustes.dificultad = escoba::modo::multi;
  for (const char* fijo : {"njug1", "njug2", "facilbt", "dificilbt"})
    if (auto* c = control(fijo)) {
      c->set_opacity(0.4);
      // An empty handler takes the place of the one the constructor connected, so this must run
      // after construction.
      platform::set_button_tap(*c, {});
    }
  muestra_opciones();
  muestra_ganadas();
}

void pantopc::elige_baraja(int tipobar) {
  opciones_.tipobar = tipobar;
  muestra_opciones();
}

void pantopc::sound_fn() {
  opciones_.musica = !opciones_.musica;
  muestra_opciones();
  // Called last, when the shared settings already hold the new value and the switch shows it.
  if (hooks_.musica_cambiada) hooks_.musica_cambiada(opciones_.musica);
}

}  // namespace velmora::shell

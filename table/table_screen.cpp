/*
 * Builds the table's display tree under one root and switches its overlays on and off. The
 * constructor stacks the seat boxes, the draw pile, the felt patch and the score box in that
 * order, then wires the table button. Showing the score box cuts the felt to the box's bounds and
 * brings both to the front, felt first. Named controls are looked up in the root at each call, and
 * the next-deal button and winner box are created when first needed.
 */
#include "table/table_screen.h"

#include <cstdio>

#include "platform/display/text_field.h"
#include "platform/widgets/button_tap.h"
#include "table/card_geometry.h"
#include "table/shadowed_text.h"

namespace velmora::table {

namespace {
// A name the library lacks is reported on stderr and replaced by an empty object, so callers can
// dereference the result without a check.
std::shared_ptr<platform::DisplayObject> create_or_empty(const platform::Library& library, const char* name) {
  auto o = library.create(name);
  if (!o) std::fprintf(stderr, "velmora: the library has no '%s'\n", name);
  return o ? o : std::make_shared<platform::DisplayObject>();
}
}  // namespace

TableScreen::TableScreen(platform::Stage& stage, const platform::Library& library, int numjugadores,
                         const std::string& nombre, const std::string& foto)
    : stage_(stage),
      library_(library),
      root_(create_or_empty(library, "pantalla2")),
      baraja_(create_or_empty(library, "taco")),
      cuadropuntos_(library, numjugadores) {
  root_->set_name("pantallados");
  for (int s = 1; s <= 4; ++s) {
    cuadrosap_[s - 1] = std::make_unique<SeatBox>(library, stage.loop(), s);
    root_->add_child(cuadrosap_[s - 1]->object());
  }
  const Placement pile = draw_pile();
  baraja_->set_position(pile.x, pile.y);
  baraja_->set_scale(pile.scale);
  baraja_->set_mouse_enabled(false);
  baraja_->set_visible(false);
  root_->add_child(baraja_);
  build_felt();
  root_->add_child(felt_);
  root_->add_child(cuadropuntos_.object());
  stage.add_child(root_);
  cuadropuntos_.rellena(nombre, foto);
  wire_tabla_bt();
}

void TableScreen::wire_tabla_bt() {
  platform::DisplayObject& tabla = tabla_bt();
  tabla.set_mouse_children(false);
  // A finger still on the button when it hides for the score table of a
  // deal lets go of nothing: that table stays up.
  auto show = [this](const platform::PointerEvent&) {
    if (tabla_bt().visible()) muestratabla();
  };
  auto hide = [this](const platform::PointerEvent&) {
    if (tabla_bt().visible()) nomuestratabla();
  };
  tabla.set_on_press(show);
  tabla.set_on_roll_over(show);
  tabla.set_on_release(hide);
  tabla.set_on_roll_out(hide);
}

// The stage was given root_ as a child, so the screen has to be taken off it here and not just
// released.
TableScreen::~TableScreen() { root_->remove_from_parent(); }

platform::DisplayObject& TableScreen::control(const char* name) {
  if (auto* c = root_->find(name)) return *c;
  // A screen without the control still runs: the control is a hidden stand-in.
  auto stand_in = std::make_shared<platform::DisplayObject>();
  stand_in->set_name(name);
  stand_in->set_visible(false);
  root_->add_child(stand_in);
  return *stand_in;
}

void TableScreen::muestrabaraja(int tipobar) {
  // Deck styles count from 0 and frames from 1, so style 2 shows frame 3. A pile that is not a
  // clip is shown as it is.
  if (auto* clip = dynamic_cast<platform::Clip*>(baraja_.get())) clip->show_frame(tipobar + 1);
  baraja_->set_visible(true);
}

// A second copy of the screen's felt, shown only inside the score box's bounds.
void TableScreen::build_felt() {
  // felt_ is created even if the library has no felt to copy, so the code that shows and hides it
  // needs no null check.
  felt_ = std::make_shared<platform::DisplayObject>();
  felt_->set_name("fondo_puntos");
  felt_->set_mouse_enabled(false);
  felt_->set_mouse_children(false);
  felt_->set_visible(false);
  auto copy = library_.create("pantalla2");
  platform::DisplayObject* fondo = copy ? copy->find("fondo") : nullptr;
  if (fondo) felt_->add_child(copy->shared_child(*fondo));
}

void TableScreen::show_score_box(double opacity) {
  auto& box = *cuadropuntos_.object();
  box.set_opacity(opacity);
  box.set_visible(true);
  // The bounds are taken in root_'s coordinates, where felt_ also lives, and again at each
  // showing, so the patch fits the box as it is now.
  felt_->set_mask(box.bounds_in(root_.get()));
  felt_->set_visible(true);
  raise_score_box();
}

void TableScreen::anota_escoba(int box, int row, int escobas) {
  cuadroap(box).set_escobas(escobas);
  cuadropuntos().muestraescobas(row, escobas);
}

void TableScreen::raise_score_box() {
  auto& box = *cuadropuntos_.object();
  if (!box.visible()) return;
  // The order matters: raised the other way round, the felt would cover the box.
  felt_->bring_to_front();
  box.bring_to_front();
}

// The callback captures this, so whoever holds the controls must be gone before the screen is.
TurnControls TableScreen::turn_controls() {
  return TurnControls{root(), jugar_bt(), renunciar_bt(), &tabla_bt(), [this](bool up) {
                        if (up)
                          muestratabla();
                        else
                          nomuestratabla();
                      }};
}

void TableScreen::muestratabla() { show_score_box(0.85); }

void TableScreen::nomuestratabla() {
  auto& box = *cuadropuntos_.object();
  box.set_visible(false);
  box.set_opacity(1);
  felt_->set_visible(false);
}

void TableScreen::muestrapuntos() { show_score_box(1); }

// Any earlier button is removed first, so at most one is up. With final true it is finbt at y 647
// reading CONTINUAR; otherwise it is siguientebt at y 582.
void TableScreen::muestrajnuevo(bool final, std::function<void()> pressed) {
  quitajnuevo();
  jnuevo_ = create_or_empty(library_, "jnuevo");
  jnuevo_->set_name(final ? "finbt" : "siguientebt");
  jnuevo_->set_position(277, final ? 647 : 582);
  escribe(*jnuevo_, "texto", final ? "CONTINUAR" : "SIGUIENTE MANO");
  platform::set_button_tap(*jnuevo_, std::move(pressed));
  root_->add_child(jnuevo_);
}

void TableScreen::quitajnuevo() {
  if (jnuevo_) jnuevo_->remove_from_parent();
  jnuevo_.reset();
}

// The box is made on the first call and reused later with new text.
void TableScreen::muestraganador(const std::string& mensaje) {
  if (!cuadroganador_) {
    cuadroganador_ = create_or_empty(library_, "cuadroganador");
    cuadroganador_->set_position(58, 542);
    cuadroganador_->set_mouse_enabled(false);
    cuadroganador_->set_mouse_children(false);
  }
  root_->add_child(cuadroganador_);
  escribe_en_una_linea(*cuadroganador_, "ganador_tx", mensaje);
}

// Empty when the box was never made, is off the screen or has no such text field.
std::string TableScreen::ganador_tx() const {
  if (!cuadroganador_ || !cuadroganador_->parent()) return {};
  auto* t = cuadroganador_->find_as<platform::TextField>("ganador_tx");
  return t ? t->text() : std::string();
}

// A clip with a single frame cannot show two states, so it is treated like a plain sprite. Either
// child may be absent.
void muestraestado(platform::DisplayObject& control, bool on) {
  if (auto* clip = dynamic_cast<platform::Clip*>(&control); clip && clip->total_frames() >= 2) {
    clip->show_frame(on ? 2 : 1);
    return;
  }
  if (auto* o = control.find("on")) o->set_visible(on);
  if (auto* o = control.find("off")) o->set_visible(!on);
}

}  // namespace velmora::table

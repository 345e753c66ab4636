/*
 * Finds the text fields of a score panel by name once, at construction, and from then on writes
 * numbers and colours through the kept pointers. A field the art lacks stays null and is skipped
 * on writing. Callers pass seats from 1, the arrays count from 0, and each writer first checks
 * that the seat is in play.
 */
#include "table/score_box.h"

#include "rules/asientos.h"

namespace velmora::table {

namespace {
// The position here is the counter's index everywhere else: index 4 is the escoba count that
// muestraescobas writes, and 0 to 3 are the ones destaca colours.
constexpr const char* kCounterSuffix[5] = {"c", "o", "7", "7o", "e"};

platform::TextField* field(const platform::DisplayObject& box, const std::string& name) {
  return box.find_as<platform::TextField>(name);
}

void write(platform::TextField* f, int value) {
  if (f) f->set_text(std::to_string(value));
}
}  // namespace

// Seat 2 with "7o" gives "ptosj27o_tx", with "" it gives "ptosj2_tx" and with "t" it gives
// "ptosj2t_tx".
std::string score_field_name(int seat, const char* suffix) {
  return "ptosj" + std::to_string(seat) + suffix + "_tx";
}

ScoreBox::ScoreBox(const platform::Library& library, int numjugadores)
    : numjugadores_(numjugadores),
      object_(library.create(numjugadores == 4 ? "cuadropartidas" : "cuadropartidas2")),
      avatar_(library) {
  // An empty object stands in when the library has no such panel, so the calls below still have a
  // target and the field lookups simply find nothing.
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_position(100.5, 150);
  object_->set_visible(false);
  object_->set_mouse_enabled(false);
  object_->set_mouse_children(false);
  auto av = avatar_.object();
  if (numjugadores == 4) {
    av->set_position(22.05, 12.65);
    av->set_scale(0.75);
  } else {
    av->set_position(57, 14);
    av->set_scale(0.7);
    rival_ = std::make_unique<Avatar>(library);
    rival_->object()->set_position(178, 14);
    rival_->object()->set_scale(0.7);
    object_->add_child(rival_->object());
  }
  object_->add_child(av);
  // All four seats are looked up even in a two-seat panel; in_play decides later which ones are
  // written.
  for (int s = 1; s <= 4; ++s) {
    for (int c = 0; c < 5; ++c) counters_[s - 1][c] = field(*object_, score_field_name(s, kCounterSuffix[c]));
    mano_[s - 1] = field(*object_, score_field_name(s, ""));
    totals_[s - 1] = field(*object_, score_field_name(s, "t"));
  }
}

void ScoreBox::rellena(const std::string& nombre, const std::string& foto) {
  avatar_.rellena(nombre, foto);
  // The rival's avatar exists only when the panel was not built for four seats.
  if (rival_) rival_->rellena("JUG 2", "pc");
}

bool ScoreBox::in_play(int seat) const { return escoba::asientoenjuego(numjugadores_, seat); }

void ScoreBox::muestracontadores(const std::array<escoba::contadores, 4>& puntuaciones) {
  for (int s = 1; s <= 4; ++s) {
    if (!in_play(s)) continue;
    for (int c = 0; c < 5; ++c) write(counters_[s - 1][c], puntuaciones[s - 1][c]);
  }
}

void ScoreBox::muestraescobas(int seat, int escobas) {
  // The check also comes before the array access, so a seat that is not in play is never used as
  // an index.
  if (in_play(seat)) write(counters_[seat - 1][4], escobas);
}

void ScoreBox::muestramano(const std::array<int, 4>& mano, const std::array<int, 4>& totales) {
  for (int s = 1; s <= 4; ++s) {
    if (!in_play(s)) continue;
    write(mano_[s - 1], mano[s - 1]);
    write(totals_[s - 1], totales[s - 1]);
  }
}

void ScoreBox::destaca(int seat, const std::array<bool, 4>& yellow) {
  if (!in_play(seat)) return;
  // Stops at 4 on purpose: the escoba counter keeps its colour.
  for (int c = 0; c < 4; ++c)
    if (auto* f = counters_[seat - 1][c]) f->set_color(yellow[c] ? kScoreYellow : kScoreWhite);
}

void ScoreBox::blanco() {
  for (int s = 1; s <= 4; ++s) destaca(s, {false, false, false, false});
}

void ScoreBox::ceros() {
  for (int s = 1; s <= 4; ++s) {
    if (!in_play(s)) continue;
    for (auto* f : counters_[s - 1]) write(f, 0);
    write(mano_[s - 1], 0);
    write(totals_[s - 1], 0);
  }
}

}  // namespace velmora::table

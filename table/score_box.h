#pragma once
// The score box `cuadropuntos`: `cuadropartidas` (4 seats, the human's avatar
// at (22.05, 12.65) scale 0.75) or `cuadropartidas2` (2 seats, the human's
// avatar at (57, 14) and "JUG 2" at (178, 14), scale 0.7), placed at
// (100.5, 150). For each seat seven text fields: the five counters of the
// deal (`puntostextos`), the points of the last deal (`puntostextosmano`) and
// the game total (`puntostextostotales`). Only the seats in play are written.
// Counters 0..3 are white during a deal and yellow for the categories won.
#include <array>
#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/display/text_field.h"
#include "rules/partida.h"
#include "table/avatar.h"

namespace velmora::table {

inline constexpr platform::Color kScoreWhite = platform::Color::rgb(0xffffff);
inline constexpr platform::Color kScoreYellow = platform::Color::rgb(0xffe400);

class ScoreBox {
 public:
  explicit ScoreBox(const platform::Library& library, int numjugadores);

  // Seat 1's avatar, and the opponent's with 2 seats. The box must be on the
  // stage already, so the stage's fonts decide whether a name takes two lines.
  void rellena(const std::string& nombre, const std::string& foto);

  std::shared_ptr<platform::DisplayObject> object() const { return object_; }
  Avatar& avatar() { return avatar_; }
  Avatar* rival() { return rival_.get(); }  // with 2 seats

  // Counters of every seat in play.
  void muestracontadores(const std::array<escoba::contadores, 4>& puntuaciones);
  void muestraescobas(int seat, int escobas);
  void muestramano(const std::array<int, 4>& mano, const std::array<int, 4>& totales);
  // Counters 0..3 of a seat in yellow where `yellow`, white elsewhere.
  void destaca(int seat, const std::array<bool, 4>& yellow);
  void blanco();
  // Every field of the seats in play back to "0".
  void ceros();

  platform::TextField* puntostextos(int seat, int counter) const { return counters_[seat - 1][counter]; }
  platform::TextField* puntostextosmano(int seat) const { return mano_[seat - 1]; }
  platform::TextField* puntostextostotales(int seat) const { return totals_[seat - 1]; }

 private:
  bool in_play(int seat) const;
  int numjugadores_;
  std::shared_ptr<platform::DisplayObject> object_;
  Avatar avatar_;
  std::unique_ptr<Avatar> rival_;
  std::array<std::array<platform::TextField*, 5>, 4> counters_{};
  std::array<platform::TextField*, 4> mano_{};
  std::array<platform::TextField*, 4> totals_{};
};

// The field name of seat 1..4 for counter 0..4, or "" (deal points) and "t" (total).
std::string score_field_name(int seat, const char* suffix);

}  // namespace velmora::table

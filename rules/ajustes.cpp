/*
 * Turns modes and strengths into their text keys and back, and builds single-player settings.
 * Reading matches whole keys exactly, so "Facil" gives nullopt rather than a default.
 */
#include "rules/ajustes.h"

namespace escoba {

std::string_view texto(modo m) {
  switch (m) {
    case modo::facil: return "facil";
    case modo::medio: return "medio";
    case modo::multi: return "multi";
  }
  return "facil";
}

std::string_view texto(fuerza f) { return f == fuerza::dificil ? "dificil" : "facil"; }

std::optional<modo> modo_de_texto(std::string_view s) {
  if (s == "facil") return modo::facil;
  if (s == "medio") return modo::medio;
  if (s == "multi") return modo::multi;
  return std::nullopt;
}

std::optional<fuerza> fuerza_de_texto(std::string_view s) {
  if (s == "facil") return fuerza::facil;
  if (s == "dificil") return fuerza::dificil;
  return std::nullopt;
}

ajustes_partida ajustes_un_jugador(unsigned numjugadores, fuerza tipounjugador) {
  ajustes_partida a;
  // The seat count is settled first because the mode is chosen from the result: a request for 3
  // becomes 2 seats and `facil`.
  a.numjugadores = numjugadores == 4 ? 4 : 2;
  a.dificultad = a.numjugadores == 4 ? modo::medio : modo::facil;
  a.tipounjugador = tipounjugador;
  return a;
}

}  // namespace escoba

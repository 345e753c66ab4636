#pragma once
// The settings of a game, fixed while it runs: seats, mode, strength of the
// computer seats and the game total that ends it.

#include <optional>
#include <string_view>

namespace escoba {

// Mode key `dificultad`: "facil" 2 seats, "medio" 4 seats, "multi" online.
enum class modo { facil, medio, multi };
// Strength of the computer seats `tipounjugador`.
enum class fuerza { facil, dificil };

std::string_view texto(modo m);
std::string_view texto(fuerza f);
std::optional<modo> modo_de_texto(std::string_view s);
std::optional<fuerza> fuerza_de_texto(std::string_view s);

struct ajustes_partida {
  unsigned numjugadores = 2;            // seats in play: 2 or 4
  modo dificultad = modo::facil;        // mode key, goes with numjugadores
  fuerza tipounjugador = fuerza::facil; // strength of the computer seats
  int ptosparaganar = 20;               // game total that ends a game
  int numcartas = 3;                    // cards dealt to each seat in a round
};

// Settings of a single-player game of 2 or 4 seats (any other count is 2).
ajustes_partida ajustes_un_jugador(unsigned numjugadores, fuerza tipounjugador);

}  // namespace escoba

/*
 * Formats numbers and game kinds as display text, with no state and no access to the screen. The
 * percentage is worked out in integers, so it is truncated and never rounded up.
 */
#include "accounts/textos_puntos.h"

namespace velmora::accounts {

// Wide enough that a * 10000 never overflows; GCC's extension, said so.
__extension__ using Wide = unsigned __int128;

std::string porcentaje(std::uint64_t a, std::uint64_t b) {
  // `x` counts hundredths of a percent: 1 of 48 gives 10000 / 48 = 208, so 2 and 8, shown as "2,08
  // %" thanks to the padding zero.
  std::uint64_t x = b == 0 ? 0 : static_cast<std::uint64_t>((static_cast<Wide>(a) * 10000) / b);
  std::uint64_t resto = x % 100;
  return std::to_string(x / 100) + "," + (resto < 10 ? "0" : "") + std::to_string(resto) + " %";
}

std::string texto_tipopartida(const ScoreKind& tipo) {
  if (tipo.dificultad == escoba::modo::multi) return "MULTIJUGADOR";
  std::string asientos = tipo.dificultad == escoba::modo::facil ? "2" : "4";
  return "INDIVIDUAL " + asientos + " JUG " + (tipo.tipounjugador == escoba::fuerza::facil ? "FACIL" : "DIFICIL");
}

// Same words as texto_tipopartida with strength before seats: "INDIVIDUAL FACIL 2 JUG" against
// "INDIVIDUAL 2 JUG FACIL".
std::string titulo_lista(const ScoreKind& tipo) {
  if (tipo.dificultad == escoba::modo::multi) return "MULTIJUGADOR";
  std::string asientos = tipo.dificultad == escoba::modo::facil ? "2" : "4";
  return std::string("INDIVIDUAL ") + (tipo.tipounjugador == escoba::fuerza::facil ? "FACIL" : "DIFICIL") + " " +
         asientos + " JUG";
}

std::string texto_posicion(std::optional<std::uint64_t> posicion) {
  if (!posicion || *posicion == 0) return "sin nivel";
  return "nº " + std::to_string(*posicion);
}

}  // namespace velmora::accounts

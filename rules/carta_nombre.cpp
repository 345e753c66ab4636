/*
 * Builds printable card names from fixed tables of suits and ranks, with "?" for an index outside
 * them.
 */
#include "rules/carta_nombre.h"

#include <array>

namespace escoba {

std::string_view nombrepalo(int palo) {
  static constexpr std::array<std::string_view, 4> kPalos = {"oros", "copas", "espadas",
                                                            "bastos"};
  return palo >= 0 && palo < 4 ? kPalos[palo] : "?";
}

std::string_view nombrevalor(int valor) {
  static constexpr std::array<std::string_view, 10> kValores = {
      "1", "2", "3", "4", "5", "6", "7", "sota", "caballo", "rey"};
  return valor >= 1 && valor <= 10 ? kValores[valor - 1] : "?";
}

std::string nombrecarta(cartas c) {
  // Without this check the default card would print as "? de oros" and the face-down 41 as "1 de
  // ?".
  if (!c.valida()) return "carta ?";
  std::string s(nombrevalor(c.valor));
  s += " de ";
  s += nombrepalo(c.palo);
  return s;
}

}  // namespace escoba

#pragma once
// Spanish names of the cards for printing: "7 de oros", "sota de copas".
// Suits in deck order: oros, copas, espadas, bastos; ranks 8, 9, 10 are
// sota, caballo and rey.

#include <string>
#include <string_view>

#include "rules/carta.h"

namespace escoba {

std::string_view nombrepalo(int palo);
std::string_view nombrevalor(int valor);
// "7 de oros"; "carta ?" for a number outside 1..40.
std::string nombrecarta(cartas c);

}  // namespace escoba

#pragma once
// The card of the 40-card Spanish deck, as a value. Its number `valortotal`
// (1..40) is its identity; suit and rank follow from it. Suit 0 is oros
// (coins), the only suit the rules treat apart; the rank is also the value
// that counts towards 15. Card 7 is the seven of oros. A default card has
// number 0 and stands for "no card".

#include <cstdint>

namespace escoba {

struct cartas {
  std::uint8_t valortotal = 0;  // 1..40, 0 = no card
  std::uint8_t palo = 0;        // 0..3, floor((valortotal - 1) / 10)
  std::uint8_t valor = 0;       // 1..10, ((valortotal - 1) mod 10) + 1

  constexpr cartas() = default;
  constexpr explicit cartas(int numero)
      : valortotal(static_cast<std::uint8_t>(numero)),
        palo(static_cast<std::uint8_t>((numero - 1) / 10)),
        valor(static_cast<std::uint8_t>((numero - 1) % 10 + 1)) {}

  constexpr bool valida() const { return valortotal >= 1 && valortotal <= 40; }
  constexpr bool es_oro() const { return palo == 0; }
  constexpr bool es_siete() const { return valor == 7; }
  constexpr bool es_siete_de_oros() const { return valortotal == 7; }

  friend constexpr bool operator==(const cartas& a, const cartas& b) {
    return a.valortotal == b.valortotal;
  }
};

inline constexpr int kCartasBaraja = 40;
inline constexpr int kSieteDeOros = 7;
// Face-down placeholder for an opponent's card the online device does not know.
inline constexpr int kCartaOculta = 41;

}  // namespace escoba

#pragma once
// Picture numbers of the card pictures for the display: three deck styles
// (`tipobar` 0, 1, 2), each a block of 50 pictures; the face of card n is
// n + 50 * style and the back is 41 + 50 * style.

namespace escoba {

inline constexpr int kTipobarPorDefecto = 2;

constexpr int imagencara(int valortotal, int tipobar) { return valortotal + 50 * tipobar; }
constexpr int imagenreverso(int tipobar) { return 41 + 50 * tipobar; }

}  // namespace escoba

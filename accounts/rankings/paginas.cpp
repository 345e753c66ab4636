/*
 * Computes page counts and the rows and label of one page.
 */
#include "accounts/rankings/paginas.h"

#include <algorithm>

namespace velmora::accounts {

std::uint64_t numpantallas(std::uint64_t jugadores) {
  // Subtracting first rounds up without overflow: 50 players give 1 page, 51 give 2.
  return jugadores == 0 ? 0 : (jugadores - 1) / kFilasPagina + 1;
}

Pagina pagina(std::uint64_t p, std::uint64_t jugadores) {
  Pagina out;
  if (jugadores == 0 || p == 0) {
    out.numpant = "0 - 0";
    return out;
  }
  // Page 2 of 51 players starts at 50 with one row, "51 - 51". Page 3 is clamped to 51 with no
  // rows and the same label.
  out.primera = std::min((p - 1) * kFilasPagina, jugadores);
  out.filas = std::min(kFilasPagina, jugadores - out.primera);
  std::uint64_t ultima = out.primera + out.filas;
  out.numpant = std::to_string(out.filas == 0 ? ultima : out.primera + 1) + " - " + std::to_string(ultima);
  return out;
}

}  // namespace velmora::accounts

#pragma once
// The texts of the result screen and the rankings that depend only on
// numbers and the game kind.
#include <cstdint>
#include <optional>
#include <string>

#include "accounts/score_routes.h"

namespace velmora::accounts {

// `a` won out of `b` started, in hundredths truncated: "33,33 %". With no
// game started it reads "0,00 %" rather than dividing by zero.
std::string porcentaje(std::uint64_t a, std::uint64_t b);

// `tipopartida1` and `tipopartida2` of the result screen (both the same).
std::string texto_tipopartida(const ScoreKind& tipo);
// The title of a ranking list, before " (GENERAL)".
std::string titulo_lista(const ScoreKind& tipo);

// "nº 7", or "sin nivel" for no position (0 or none).
std::string texto_posicion(std::optional<std::uint64_t> posicion);

}  // namespace velmora::accounts

#include "server/game/core/refusal.h"

namespace velmora::server::game::refusal {

std::string_view of(escoba::error_jugada e) {
  using escoba::error_jugada;
  switch (e) {
    case error_jugada::fuera_de_fase:
    case error_jugada::fuera_de_turno: return kNotYourTurn;
    case error_jugada::carta_invalida: return kNotInHand;
    case error_jugada::mesa_invalida: return kNotOnTable;
    case error_jugada::no_suman_15: return kNotFifteen;
    case error_jugada::sin_renuncio: return kNoClaimOpen;
    case error_jugada::sin_carta_jugada: return kClaimMissingCard;
    case error_jugada::ninguno: break;
  }
  return kBadCards;
}

}  // namespace velmora::server::game::refusal

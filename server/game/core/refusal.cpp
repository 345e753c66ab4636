/*
 * Gives the rules' errors their codes and the codes their English words. A refused move goes
 * through of() for its code, and reason() then explains that code; codes with no rules error
 * behind them, such as kTooFast, matter only to reason(). Both return views of string literals, so
 * a caller may keep the result.
 */
#include "server/game/core/refusal.h"

namespace velmora::server::game::refusal {

std::string_view of(escoba::error_jugada e) {
  using escoba::error_jugada;
  switch (e) {
    case error_jugada::fuera_de_fase:
    // fuera_de_fase shares this code, so the receiver cannot tell the two errors apart.
    case error_jugada::fuera_de_turno: return kNotYourTurn;
    case error_jugada::carta_invalida: return kNotInHand;
    case error_jugada::mesa_invalida: return kNotOnTable;
    case error_jugada::no_suman_15: return kNotFifteen;
    case error_jugada::sin_renuncio: return kNoClaimOpen;
    case error_jugada::sin_carta_jugada: return kClaimMissingCard;
    // ninguno, like a value without a case here, ends at kBadCards, so the caller gets a code
    // whatever it passes.
    case error_jugada::ninguno: break;
  }
  return kBadCards;
}

std::string_view reason(std::string_view code) {
  if (code == kNoGame) return "the sender is not seated at a game";
  if (code == kNotYourTurn) return "it is not the sender's move now";
  if (code == kBadCards) return "the card list is empty, repeats a card or holds a number outside 1..40";
  if (code == kNotInHand) return "the list must hold exactly one card of the sender's hand";
  if (code == kNotOnTable) return "a listed card is not on the table";
  if (code == kNotFifteen) return "the cards do not add up to 15";
  if (code == kNoClaimOpen) return "no renuncio can be claimed now";
  if (code == kClaimMissingCard) return "a claim must take the card just put down";
  if (code == kUnknownCommand) return "no such command";
  if (code == kBadParams) return "a parameter is missing or of another type";
  if (code == kNotInGroup) return "the sender is in no group";
  if (code == kTooLong) return "a chat line holds at most 200 characters";
  if (code == kTooFast) return "a group may be entered at most twice a second (four at once)";
  // Reached by a code with no line above; a new code needs its own line to get more than this.
  return "refused";
}

}  // namespace velmora::server::game::refusal

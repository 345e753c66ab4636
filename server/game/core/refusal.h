#pragma once
// Why a request was refused, as the code of the "error" extension response
// (listed in docs/protocol.md). Game moves map the rules' own refusals here.

#include <string_view>

#include "rules/jugada.h"

namespace velmora::server::game::refusal {

inline constexpr std::string_view kNoGame = "no_game";              // no game in this room
inline constexpr std::string_view kNotYourTurn = "not_your_turn";   // not this seat's move now
inline constexpr std::string_view kBadCards = "bad_cards";          // list missing, empty, repeated or not 1..40
inline constexpr std::string_view kNotInHand = "not_in_hand";       // no listed card (or two) in the hand
inline constexpr std::string_view kNotOnTable = "not_on_table";     // a listed card is not on the table
inline constexpr std::string_view kNotFifteen = "not_fifteen";      // the capture does not add up to 15
inline constexpr std::string_view kNoClaimOpen = "no_claim_open";   // no renuncio to claim now
inline constexpr std::string_view kClaimMissingCard = "claim_missing_card";  // claim leaves out the card just played
inline constexpr std::string_view kUnknownCommand = "unknown_command";
inline constexpr std::string_view kBadParams = "bad_params";        // a parameter missing or of another type
inline constexpr std::string_view kNotInGroup = "not_in_group";     // group not 1 or 2
inline constexpr std::string_view kUnknownUser = "unknown_user";    // invitation to nobody online

// The code for a refusal of the rules engine.
std::string_view of(escoba::error_jugada e);

}  // namespace velmora::server::game::refusal

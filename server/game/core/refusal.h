#pragma once
// Why a request was refused, as the code of the "error" extension response
// (listed in docs/protocol.md). Game moves map the rules' own refusals here.

#include <string_view>

#include "rules/jugada.h"

namespace velmora::server::game::refusal {

inline constexpr std::string_view kNoGame = "not_in_game";
inline constexpr std::string_view kNotYourTurn = "not_your_turn";
inline constexpr std::string_view kBadCards = "bad_cards";
inline constexpr std::string_view kNotInHand = "card_not_in_hand";
inline constexpr std::string_view kNotOnTable = "card_not_on_table";
inline constexpr std::string_view kNotFifteen = "not_fifteen";
inline constexpr std::string_view kNoClaimOpen = "no_claim_open";
inline constexpr std::string_view kClaimMissingCard = "claim_missing_card";
inline constexpr std::string_view kUnknownCommand = "unknown_command";
inline constexpr std::string_view kBadParams = "bad_params";
inline constexpr std::string_view kNotInGroup = "not_in_group";
inline constexpr std::string_view kTooLong = "too_long";
inline constexpr std::string_view kTooFast = "too_fast";

// The code for a refusal of the rules engine.
std::string_view of(escoba::error_jugada e);
// Words for a log or a developer, in English.
std::string_view reason(std::string_view code);

}  // namespace velmora::server::game::refusal

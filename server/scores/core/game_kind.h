#pragma once
// The five kinds of game the scores are kept for, numbered as the summary's
// fields are (Ganadas1..Ganadas5), with the name part their endpoints carry.

#include <optional>
#include <string_view>

namespace velmora::scores {

enum class GameKind { ind2j = 1, ind2jfacil = 2, ind4j = 3, ind4jfacil = 4, multi = 5 };
inline constexpr int kGameKindCount = 5;
inline constexpr GameKind kGameKinds[kGameKindCount] = {
    GameKind::ind2j, GameKind::ind2jfacil, GameKind::ind4j, GameKind::ind4jfacil,
    GameKind::multi};

inline int kind_number(GameKind kind) { return static_cast<int>(kind); }
inline int kind_index(GameKind kind) { return kind_number(kind) - 1; }
std::optional<GameKind> kind_from_number(int number);

}  // namespace velmora::scores

/*
 * Only 1 to 5 name a kind; 0 or 6 gives nothing.
 */
#include "server/scores/core/game_kind.h"

namespace velmora::scores {

std::optional<GameKind> kind_from_number(int number) {
  if (number < 1 || number > kGameKindCount) return std::nullopt;
  return static_cast<GameKind>(number);
}

}  // namespace velmora::scores

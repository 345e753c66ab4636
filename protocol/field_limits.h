#pragma once
// Sizes of the texts a player's app sends and the server keeps, shared so
// that the app cuts a name where the server would refuse it.

#include <cstddef>

namespace velmora::protocol {

// A seat box writes a name in 80 units at 12 bold over two lines (about ten
// characters a line) and a ranking cell in 270 units at 21 bold (about
// twenty): twenty characters fit both.
inline constexpr std::size_t kMaxNameCharacters = 20;

}  // namespace velmora::protocol

#pragma once
// The size bound of the group events ("inGroup", "datos", "outGroup"): each
// carries every room of the group and the names of its members, so without a
// bound every join would cost the square of the group. The member list names
// at most kListedMembers players (the group's seats at the default size,
// and more lines than the room list's players panel scrolls through); with
// the name and photo limits no group event exceeds kMaxGroupEventBytes
// encoded (docs/protocol.md).

#include <cstddef>

namespace velmora::server::game {

inline constexpr std::size_t kListedMembers = 100;
inline constexpr std::size_t kMaxGroupEventBytes = 256 * 1024;

}  // namespace velmora::server::game

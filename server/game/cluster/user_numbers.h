#pragma once
// Where a node's user ids start: the nodes of a cluster number their users
// apart (a block of 2^32 ids each, picked by the node id), so a player
// carried to another node keeps its id there. Two node ids that pick the
// same block only cost a moved player a fresh id where the old one is taken.

#include <cstdint>
#include <string_view>

namespace velmora::server::game {

inline std::int64_t first_user_id(std::string_view node_id) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char ch : node_id) hash = (hash ^ ch) * 16777619u;
  return (static_cast<std::int64_t>(hash & 0xFFFFF) << 32) + 1;
}

}  // namespace velmora::server::game

#pragma once
// A snapshot of how busy a zone is, for the edge's status output.

#include <cstdint>

namespace velmora::server::game {

struct ZoneMetrics {
  std::int64_t connections = 0;   // open connections, logged in or not
  std::int64_t users = 0;         // logged-in users
  std::int64_t rooms = 0;         // rooms with at least one user
  std::int64_t games = 0;         // games in progress
  std::int64_t games_finished = 0;
};

}  // namespace velmora::server::game

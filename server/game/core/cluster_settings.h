#pragma once
// How a node joins a cluster of game servers on Redis; with no Redis
// address it runs alone. Plain settings, read by the edge.

#include <string>

#include "server/game/core/zone_types.h"

namespace velmora::server::game {

struct ClusterSettings {
  std::string redis;    // redis://HOST:PORT[/DB]; empty: alone
  std::string node_id;  // unique in the cluster: letters, digits, '-' and '_'
  TimeMs lease_ms = 3000;
};

}  // namespace velmora::server::game

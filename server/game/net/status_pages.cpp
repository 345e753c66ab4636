/*
 * Writes the zone's and the edge's figures as the text served at /metrics, in a fixed order.
 */
#include "server/game/net/status_pages.h"

#include <sstream>

namespace velmora::server::game {

std::string metrics_page(const ZoneMetrics& zone, const EdgeMetrics& edge) {
  std::ostringstream page;
  // The value is `auto` so that counts and rates share one path. The newline ends every line, the
  // last included, as the Prometheus text format requires.
  auto line = [&page](std::string_view name, auto value) { page << name << ' ' << value << '\n'; };
  line("escoba_connections", zone.connections);
  line("escoba_users", zone.users);
  line("escoba_rooms", zone.rooms);
  line("escoba_games", zone.games);
  line("escoba_games_finished_total", zone.games_finished);
  line("escoba_messages_in_total", edge.messages_in);
  line("escoba_messages_out_total", edge.messages_out);
  line("escoba_requests_refused_total", edge.refused);
  line("escoba_messages_per_second", edge.messages_per_second);
  return page.str();
}

}  // namespace velmora::server::game

/*
 * Turns figures that the caller has already gathered into text lines. Both functions work on their
 * arguments alone and read no clock.
 */
#include "server/game/net/status_pages.h"

#include <algorithm>
#include <sstream>

namespace velmora::server::game {

std::string metrics_page(const ZoneMetrics& zone, const EdgeMetrics& edge) {
  std::ostringstream page;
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

std::string outbox_metrics(const OutboxDepth& depth, std::int64_t now_ms) {
  // The clamp keeps the age from going negative when the oldest report is stamped later than
  // now_ms. With nothing pending its stamp is ignored. Stamped 8000 and read at 10500, a report is
  // 2500 ms old and prints as 2, since the division drops the fraction.
  const std::int64_t age_ms = depth.pending > 0 ? std::max<std::int64_t>(0, now_ms - depth.oldest_created_ms) : 0;
  std::ostringstream page;
  page << "escoba_result_outbox_pending " << depth.pending << '\n';
  page << "escoba_result_outbox_oldest_age_seconds " << age_ms / 1000 << '\n';
  return page.str();
}

}  // namespace velmora::server::game

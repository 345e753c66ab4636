/*
 * Registers the metrics of the hub and its zone without reading any value itself. Plain numbers
 * get a callback that converts the current value to double at each scrape, while counter and
 * histogram objects are handed to the registry directly. The callbacks hold references, so the hub
 * must outlive every scrape.
 */
#include "server/game/net/hub_figures.h"

#include "server/game/net/game_hub.h"

namespace velmora::server::game {
namespace {

void zone_figures(net::MetricsRegistry& metrics, const GameHub& hub) {
  // Turns a pointer to a ZoneMetrics member into a callback. The inner lambda copies field, since
  // that parameter is gone once read returns, and calls zone_metrics() afresh each time instead of
  // keeping a snapshot.
  const auto read = [&hub](auto field) { return [&hub, field] { return static_cast<double>(hub.zone_metrics().*field); }; };
  metrics.read_at_scrape("escoba_connections", "Open WebSocket connections", "gauge", read(&ZoneMetrics::connections));
  metrics.read_at_scrape("escoba_users", "Logged-in users", "gauge", read(&ZoneMetrics::users));
  metrics.read_at_scrape("escoba_rooms", "Rooms in the zone", "gauge", read(&ZoneMetrics::rooms));
  metrics.read_at_scrape("escoba_games", "Games being played", "gauge", read(&ZoneMetrics::games));
  metrics.read_at_scrape("escoba_games_finished_total", "Games played to their end", "counter",
                         read(&ZoneMetrics::games_finished));
}

}  // namespace

void publish_game_figures(net::MetricsRegistry& metrics, const GameHub& hub) {
  zone_figures(metrics, hub);
  // f is itself a reference, so the [&f] captures below bind to the object it names, not to a
  // local that ends with this function.
  const HubFigures& f = hub.figures();
  metrics.read_at_scrape("escoba_messages_in_total", "Frames read from clients", "counter",
                         [&f] { return static_cast<double>(f.messages_in); });
  metrics.read_at_scrape("escoba_messages_out_total", "Frames queued for clients", "counter",
                         [&f] { return static_cast<double>(f.messages_out); });
  metrics.show("escoba_logins_total", "Login attempts by outcome", f.logins);
  metrics.show("escoba_requests_refused_total", "Requests refused with request_error, by code", f.refusals);
  metrics.show("escoba_queue_drops_total", "Connections dropped because they did not read their events",
               f.queue_drops);
  metrics.show("escoba_request_duration_seconds", "Time the server took over one request, by request type",
               f.request_seconds);
  metrics.show("escoba_move_round_trip_seconds",
               "Time from a played card's arrival to its relay being queued for every player", f.move_round_trip);
}

}  // namespace velmora::server::game

#pragma once
// What the hub counts for /metrics beside the zone's own figures: logins by
// outcome, refused requests by code, connections dropped for a full queue,
// each request's handling time by type and a move's round trip through the
// server. The refusals are also logged, throttled, with the client's address.

#include "server/net/metric_types.h"
#include "server/net/metrics_registry.h"
#include "server/net/refusal_log.h"

namespace velmora::server::game {

struct HubFigures {
  std::uint64_t messages_in = 0;   // frames read
  std::uint64_t messages_out = 0;  // frames queued for writing
  net::CounterFamily logins{"outcome"};
  net::CounterFamily refusals{"code"};
  net::Counter queue_drops;
  net::HistogramFamily request_seconds{"request", net::duration_buckets()};
  net::Histogram move_round_trip{net::duration_buckets()};
  net::RefusalLog refusal_log;
};

class GameHub;

// Shows the hub's and the zone's figures on `metrics`; they are read on the
// io thread that serves /metrics, the hub's own.
void publish_game_figures(net::MetricsRegistry& metrics, const GameHub& hub);

}  // namespace velmora::server::game

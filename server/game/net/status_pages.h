#pragma once
// The plain-HTTP answers on the game port: /healthz and /metrics.

#include <string>

#include "server/game/core/zone_metrics.h"
#include "server/game/net/edge_metrics.h"
#include "server/game/net/result_outbox.h"

namespace velmora::server::game {

// Prometheus-style text: one "name value" line a figure.
std::string metrics_page(const ZoneMetrics& zone, const EdgeMetrics& edge);

// The result outbox's lines, in the same style: reports waiting for the
// score server and the age of the oldest (0 when none wait).
std::string outbox_metrics(const OutboxDepth& depth, std::int64_t now_ms);

}  // namespace velmora::server::game

#pragma once
// The plain-HTTP answers on the game port: /healthz and /metrics.

#include <string>

#include "server/game/core/zone_metrics.h"
#include "server/game/net/edge_metrics.h"

namespace velmora::server::game {

// Prometheus-style text: one "name value" line a figure.
std::string metrics_page(const ZoneMetrics& zone, const EdgeMetrics& edge);

}  // namespace velmora::server::game

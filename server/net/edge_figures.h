#pragma once
// What the HTTP edge counts of every answer: its latency by endpoint and its
// refusals (4xx) by status, both on /metrics, and each refusal logged with
// the client's address through the throttled RefusalLog. Endpoints a server
// has not named count as "other", so odd paths cannot grow the page.

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/net/http_types.h"
#include "server/net/metrics_registry.h"
#include "server/net/refusal_log.h"

namespace velmora::net {

class EdgeFigures {
 public:
  explicit EdgeFigures(MetricsRegistry& metrics);

  void name_endpoints(const std::vector<std::string>& paths);
  void answered(const Request& request, const Response& response, std::chrono::steady_clock::duration took,
                std::string_view client);
  RefusalLog& refusals() { return log_; }

 private:
  std::string endpoint(std::string_view path) const;

  HistogramFamily& latency_;
  CounterFamily& refused_;
  RefusalLog log_;
  std::set<std::string, std::less<>> endpoints_{"/healthz", "/metrics"};
};

}  // namespace velmora::net

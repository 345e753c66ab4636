#include "server/net/edge_figures.h"

namespace velmora::net {

EdgeFigures::EdgeFigures(MetricsRegistry& metrics)
    : latency_(metrics.histograms("http_request_duration_seconds",
                                  "Time from a request's arrival to its answer, by endpoint", "endpoint")),
      refused_(metrics.counters("http_refusals_total", "Requests answered with a 4xx status, by status", "code")) {}

void EdgeFigures::name_endpoints(const std::vector<std::string>& paths) { endpoints_.insert(paths.begin(), paths.end()); }

std::string EdgeFigures::endpoint(std::string_view path) const {
  return endpoints_.count(path) ? std::string(path) : "other";
}

void EdgeFigures::answered(const Request& request, const Response& response, std::chrono::steady_clock::duration took,
                           std::string_view client) {
  // Only the path: a query may carry a token.
  const auto target = request.target();
  const std::string_view path(target.data(), std::min(target.size(), target.find('?')));
  const std::string name = endpoint(path);
  latency_.at(name).observe(took);
  const unsigned status = response.result_int();
  if (status < 400 || status >= 500) return;
  refused_.at(std::to_string(status)).add();
  log_.note(client, std::string(request.method_string()) + " " + name, std::to_string(status));
}

}  // namespace velmora::net

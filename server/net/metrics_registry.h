#pragma once
// Everything one server shows on /metrics, in the order it was registered,
// followed by the process figures and a build_info line. Register before
// serving; the returned references stay valid for the registry's life.
// Gauges (and counters kept elsewhere) are read by a callback at each scrape,
// on the thread that serves /metrics: a server whose figures belong to one
// thread serves /metrics there.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/net/metric_types.h"

namespace velmora::net {

class MetricsRegistry {
 public:
  MetricsRegistry(std::string program, std::string version);

  Counter& counter(std::string name, std::string help);
  CounterFamily& counters(std::string name, std::string help, std::string label);
  Histogram& histogram(std::string name, std::string help, std::vector<double> bounds = duration_buckets());
  HistogramFamily& histograms(std::string name, std::string help, std::string label,
                              std::vector<double> bounds = duration_buckets());
  // Figures another part owns and keeps alive as long as this registry.
  void show(std::string name, std::string help, const Counter& figure);
  void show(std::string name, std::string help, const Histogram& figure);
  void show(std::string name, std::string help, const CounterFamily& figure);
  void show(std::string name, std::string help, const HistogramFamily& figure);
  // type "gauge", or "counter" for a total that another part keeps.
  void read_at_scrape(std::string name, std::string help, std::string type, std::function<double()> read);

  std::string render() const;

 private:
  struct Entry {
    std::string name, help, type;
    std::function<void(PrometheusText&, const std::string&)> write;
  };
  template <class T, class... Args>
  T& keep(std::string name, std::string help, Args&&... args);

  std::string program_, version_;
  std::deque<std::shared_ptr<void>> owned_;
  std::vector<Entry> entries_;
};

}  // namespace velmora::net

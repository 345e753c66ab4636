/*
 * Keeps a list of named entries, each with a callback that writes its samples, and runs through it
 * to build the page. Figures made here and figures owned elsewhere end up in the same list: the
 * first kind is stored and then passed to the same show overloads that outside callers use. Values
 * are read when the page is rendered, not when an entry is added.
 */
#include "server/net/metrics_registry.h"

#include "server/net/process_metrics.h"

namespace velmora::net {

MetricsRegistry::MetricsRegistry(std::string program, std::string version)
    : program_(std::move(program)), version_(std::move(version)) {}

// Each figure is its own heap object, so the reference returned stays good as more are added. The
// shared_ptr<void> still destroys it as a T, which lets one container own every kind. The type of
// *item picks the show overload.
template <class T, class... Args>
T& MetricsRegistry::keep(std::string name, std::string help, Args&&... args) {
  auto item = std::make_shared<T>(std::forward<Args>(args)...);
  owned_.push_back(item);
  show(std::move(name), std::move(help), *item);
  return *item;
}

// The entry holds only a reference to the figure, so the figure must outlive the last render. The
// empty label list gives a single sample without braces.
void MetricsRegistry::show(std::string name, std::string help, const Counter& figure) {
  entries_.push_back({std::move(name), std::move(help), "counter",
                      [&figure](PrometheusText& out, const std::string& n) { figure.write(out, n, {}); }});
}

void MetricsRegistry::show(std::string name, std::string help, const Histogram& figure) {
  entries_.push_back({std::move(name), std::move(help), "histogram",
                      [&figure](PrometheusText& out, const std::string& n) { figure.write(out, n, {}); }});
}

// A family adds its own label to each member's samples, so no labels are passed here.
void MetricsRegistry::show(std::string name, std::string help, const CounterFamily& figure) {
  entries_.push_back({std::move(name), std::move(help), "counter",
                      [&figure](PrometheusText& out, const std::string& n) { figure.write(out, n); }});
}

void MetricsRegistry::show(std::string name, std::string help, const HistogramFamily& figure) {
  entries_.push_back({std::move(name), std::move(help), "histogram",
                      [&figure](PrometheusText& out, const std::string& n) { figure.write(out, n); }});
}

Counter& MetricsRegistry::counter(std::string name, std::string help) {
  return keep<Counter>(std::move(name), std::move(help));
}

CounterFamily& MetricsRegistry::counters(std::string name, std::string help, std::string label) {
  return keep<CounterFamily>(std::move(name), std::move(help), std::move(label));
}

Histogram& MetricsRegistry::histogram(std::string name, std::string help, std::vector<double> bounds) {
  return keep<Histogram>(std::move(name), std::move(help), std::move(bounds));
}

// The family keeps the bounds and copies them into each histogram it makes for a new label value.
HistogramFamily& MetricsRegistry::histograms(std::string name, std::string help, std::string label,
                                             std::vector<double> bounds) {
  return keep<HistogramFamily>(std::move(name), std::move(help), std::move(label), std::move(bounds));
}

// The callback runs anew at every render, on the rendering thread, and must not be empty, as
// calling an empty std::function throws.
void MetricsRegistry::read_at_scrape(std::string name, std::string help, std::string type,
                                     std::function<double()> read) {
  entries_.push_back({std::move(name), std::move(help), std::move(type),
                      [read = std::move(read)](PrometheusText& out, const std::string& n) {
                        out.sample(n, {}, read());
                      }});
}

// No lock guards entries_, which is why registration has to be over before the first scrape.
std::string MetricsRegistry::render() const {
  PrometheusText out;
  for (const Entry& e : entries_) {
    out.family(e.name, e.help, e.type);
    e.write(out, e.name);
  }
  write_process_metrics(out);
  out.family("escoba_build_info", "The program and version that serve these figures", "gauge");
  // The sample is a constant 1; the information is in its labels.
  out.sample("escoba_build_info", {{"program", program_}, {"version", version_}}, 1);
  return out.text();
}

}  // namespace velmora::net

/*
 * Updates are relaxed atomic adds that take no lock, and a scrape turns the current figures into
 * sample lines. Since sum, count and buckets are separate atomics, a scrape that runs beside an
 * update may see it in one of them and not yet in another.
 */
#include "server/net/metric_types.h"

#include <algorithm>

namespace velmora::net {

void Counter::write(PrometheusText& out, std::string_view name, const Labels& labels) const {
  out.sample(name, labels, static_cast<double>(value()));
}

Histogram::Histogram(std::vector<double> bounds)
    : bounds_(std::move(bounds)), buckets_(new std::atomic<std::uint64_t>[bounds_.size() + 1]) {
  // One slot more than there are bounds: the last takes values above them all.
  for (std::size_t i = 0; i <= bounds_.size(); ++i) buckets_[i] = 0;
}

void Histogram::observe(double value) {
  // Finds the first bound not below the value, so a bound includes its own value: with bounds
  // 0.001, 0.0025 and 0.005, 0.0025 goes to slot 1 and 0.003 to slot 2. This needs the bounds
  // sorted.
  const auto slot = std::lower_bound(bounds_.begin(), bounds_.end(), value) - bounds_.begin();
  buckets_[static_cast<std::size_t>(slot)].fetch_add(1, std::memory_order_relaxed);
  sum_.fetch_add(value, std::memory_order_relaxed);
  count_.fetch_add(1, std::memory_order_relaxed);
}

// Buckets are kept apart and written cumulative, as the format wants.
void Histogram::write(PrometheusText& out, std::string_view name, const Labels& labels) const {
  const std::string bucket = std::string(name) + "_bucket";
  std::uint64_t running = 0;
  for (std::size_t i = 0; i <= bounds_.size(); ++i) {
    running += buckets_[i].load(std::memory_order_relaxed);
    Labels with_le = labels;
    with_le.emplace_back("le", i < bounds_.size() ? PrometheusText::number(bounds_[i]) : "+Inf");
    out.sample(bucket, with_le, static_cast<double>(running));
  }
  out.sample(std::string(name) + "_sum", labels, sum_.load(std::memory_order_relaxed));
  // The total is the sum of the buckets just read, not count_, so that it equals the +Inf bucket
  // even while other threads observe.
  out.sample(std::string(name) + "_count", labels, static_cast<double>(running));
}

std::vector<double> duration_buckets() {
  return {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
}

}  // namespace velmora::net

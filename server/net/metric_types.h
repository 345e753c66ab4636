#pragma once
// The figures a server exposes on /metrics: a counter that only grows, a
// histogram of durations in fixed buckets, and families of either keyed by
// one label. Every one is safe to update from any thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/net/prometheus_text.h"

namespace velmora::net {

class Counter {
 public:
  void add(std::uint64_t n = 1) { value_.fetch_add(n, std::memory_order_relaxed); }
  std::uint64_t value() const { return value_.load(std::memory_order_relaxed); }
  void write(PrometheusText& out, std::string_view name, const Labels& labels) const;

 private:
  std::atomic<std::uint64_t> value_{0};
};

class Histogram {
 public:
  explicit Histogram(std::vector<double> bounds);
  void observe(double value);
  void observe(std::chrono::steady_clock::duration elapsed) {
    observe(std::chrono::duration<double>(elapsed).count());
  }
  std::uint64_t count() const { return count_.load(std::memory_order_relaxed); }
  void write(PrometheusText& out, std::string_view name, const Labels& labels) const;

 private:
  std::vector<double> bounds_;  // upper bounds, rising; +Inf is implied
  std::unique_ptr<std::atomic<std::uint64_t>[]> buckets_;
  std::atomic<std::uint64_t> count_{0};
  std::atomic<double> sum_{0};
};

// Bounds for request and move durations: 1 ms to 10 s.
std::vector<double> duration_buckets();

// Members keyed by one label's value. Past `max_members` distinct values,
// new ones share the member "other", so hostile input cannot grow the page.
template <class Member>
class Family {
 public:
  template <class... Args>
  explicit Family(std::string label, Args... member_args)
      : label_(std::move(label)), make_([member_args...] { return std::make_unique<Member>(member_args...); }) {}

  Member& at(std::string_view value) {
    std::lock_guard lock(mutex_);
    auto it = members_.find(value);
    if (it != members_.end()) return *it->second;
    if (members_.size() >= max_members) value = "other";
    auto& slot = members_[std::string(value)];
    if (!slot) slot = make_();
    return *slot;
  }

  void write(PrometheusText& out, std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const auto& [value, member] : members_) member->write(out, name, {{label_, value}});
  }

  static constexpr std::size_t max_members = 64;

 private:
  std::string label_;
  std::function<std::unique_ptr<Member>()> make_;
  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Member>, std::less<>> members_;
};

using CounterFamily = Family<Counter>;
using HistogramFamily = Family<Histogram>;

}  // namespace velmora::net

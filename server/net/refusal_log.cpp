/*
 * A refusal either gets its own line or is added to the pending counts, depending on the time
 * since the last such line. The counts are told and cleared together, by the next line or by
 * flush. With a 10 s interval, refusals at 0, 3, 8 and 12 s log the first, count two, then log a
 * summary of 2 followed by the fourth.
 */
#include "server/net/refusal_log.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace velmora::net {
namespace {

// "a ×3, b ×1", the largest counts first, at most `most` of them.
std::string counts(const std::map<std::string, std::uint64_t, std::less<>>& by, std::size_t most) {
  std::vector<std::pair<std::string, std::uint64_t>> sorted(by.begin(), by.end());
  // The map is ordered by name, so a copy is sorted by count; the stable sort leaves equal counts
  // in name order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string out;
  for (std::size_t i = 0; i < sorted.size() && i < most; ++i)
    out += fmt::format("{}{} x{}", i ? ", " : "", sorted[i].first, sorted[i].second);
  if (sorted.size() > most) out += fmt::format(" and {} more", sorted.size() - most);
  return out;
}

}  // namespace

std::vector<std::string> RefusalLog::note(std::string_view client, std::string_view what, std::string_view code,
                                          Clock::time_point now) {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(mutex_);
    // Counted refusals do not move last_line_, so a steady flood still yields a line once per
    // interval.
    if (last_line_ && now - *last_line_ < interval_) {
      ++pending_;
      ++by_code_[std::string(code)];
      // Once the map is full, clients already in it keep their own count and new ones share
      // "others", which bounds its size.
      if (by_client_.size() < max_clients || by_client_.count(client)) ++by_client_[std::string(client)];
      else ++by_client_["others"];
      return lines;
    }
    // The summary must be taken before the counts are cleared below.
    if (auto summary = summary_locked()) lines.push_back(*summary);
    pending_ = 0;
    by_code_.clear();
    by_client_.clear();
    last_line_ = now;
    lines.push_back(fmt::format("refused {} from {}: {}", what, client, code));
  }
  // Logs after the lock is released, so a slow sink does not hold up other threads' refusals.
  for (const auto& line : lines) spdlog::warn("{}", line);
  return lines;
}

// Leaves last_line_ alone, so refusals within the running interval are still only counted.
std::optional<std::string> RefusalLog::flush() {
  std::optional<std::string> summary;
  {
    std::lock_guard lock(mutex_);
    summary = summary_locked();
    pending_ = 0;
    by_code_.clear();
    by_client_.clear();
  }
  if (summary) spdlog::warn("{}", *summary);
  return summary;
}

// The caller must hold mutex_; locking it again here would deadlock.
std::optional<std::string> RefusalLog::summary_locked() const {
  if (pending_ == 0) return std::nullopt;
  return fmt::format("refused {} more request{} since the last line: by code {}; by client {}", pending_,
                     pending_ == 1 ? "" : "s", counts(by_code_, 8), counts(by_client_, 5));
}

}  // namespace velmora::net

#pragma once
// Logs refused requests without letting a flood fill the log: the first
// refusal after a quiet interval gets its own line naming the client, what
// was refused and the code; the ones after it within the interval are
// counted and summed up in one line (counts by code and by client) when the
// next refusal comes after the interval, or at flush. Thread-safe.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::net {

class RefusalLog {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RefusalLog(Clock::duration interval = std::chrono::seconds(10)) : interval_(interval) {}

  // One refused request; gives the lines to log now (none, or a summary
  // and/or this refusal's own line). Also logs them at warning level.
  std::vector<std::string> note(std::string_view client, std::string_view what, std::string_view code,
                                Clock::time_point now = Clock::now());
  // The summary of what is counted but not yet told, if anything.
  std::optional<std::string> flush();

  static constexpr std::size_t max_clients = 1000;  // kept apart in a summary

 private:
  std::optional<std::string> summary_locked() const;

  Clock::duration interval_;
  std::mutex mutex_;
  std::optional<Clock::time_point> last_line_;
  std::uint64_t pending_ = 0;
  std::map<std::string, std::uint64_t, std::less<>> by_code_;
  std::map<std::string, std::uint64_t, std::less<>> by_client_;
};

}  // namespace velmora::net

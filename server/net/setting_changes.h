#pragma once
// What a reload found: each setting that changed and was taken, and each
// that changed but only counts after a restart; logged as one line.

#include <spdlog/fmt/fmt.h>
#include <spdlog/fmt/chrono.h>

#include <string>
#include <string_view>
#include <vector>

namespace velmora::net {

class SettingChanges {
 public:
  // Copies fresh into live when they differ, and notes it.
  template <class T>
  bool take(std::string_view key, T& live, const T& fresh) {
    if (live == fresh) return false;
    taken_.push_back(fmt::format("{} {} -> {}", key, live, fresh));
    live = fresh;
    return true;
  }
  // Notes a setting that differs but is read only at start.
  template <class T>
  void at_restart(std::string_view key, const T& live, const T& fresh) {
    if (!(live == fresh)) restart_.push_back(std::string(key));
  }

  bool empty() const { return taken_.empty() && restart_.empty(); }
  // "settings reloaded: turn-limit 30000 -> 20000; needs a restart: listen"
  std::string summary() const;

 private:
  std::vector<std::string> taken_;
  std::vector<std::string> restart_;
};

}  // namespace velmora::net

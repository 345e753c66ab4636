#pragma once
// A device's game log beside the server's record of the same game: the
// device writes `t` and is never sent the opponent's hands (0 in its log);
// everything else must be the same, line for line.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora::testing {

using GameLog = std::vector<nlohmann::json>;

inline GameLog read_game_log(const std::filesystem::path& file) {
  GameLog lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The seat whose hands the device shows (0 when it shows none or both).
inline int seat_seen(const GameLog& device) {
  int seat = 0;
  for (const auto& e : device) {
    if (e.value("ev", "") != "hand") continue;
    const bool zeros = e["cards"] == nlohmann::json::array({0, 0, 0});
    const int s = e["seat"].get<int>();
    if (zeros) continue;
    if (seat != 0 && s != seat) return 0;  // both seats' cards shown
    seat = s;
  }
  return seat;
}

// The record as the device at `seat` can know it.
inline GameLog as_seen_from(GameLog record, int seat) {
  for (auto& e : record)
    if (e.value("ev", "") == "hand" && e["seat"] != seat) e["cards"] = nlohmann::json::array({0, 0, 0});
  return record;
}

// The device's log without its times; an event without a time is kept as it
// is, so the comparison shows it.
inline GameLog without_times(GameLog device) {
  for (auto& e : device)
    if (e.contains("t") && e["t"].is_number()) e.erase("t");
  return device;
}

inline std::string text_of(const GameLog& log) {
  std::string s;
  for (const auto& e : log) s += e.dump() + "\n";
  return s;
}

}  // namespace velmora::testing

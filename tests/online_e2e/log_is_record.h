#pragma once
// The check every whole online game ends with: the app's log of its one game
// is the server's one record of it, as that device could see it.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/online_e2e/device_log.h"
#include "tests/online_e2e/online_servers.h"

namespace velmora::testing {

// The app's log of its one game beside the server's one record.
inline void expect_log_is_the_record(const OnlineServers& s, const std::filesystem::path& log) {
  const std::vector<std::filesystem::path> records = s.game_records(1);
  ASSERT_EQ(records.size(), 1u);
  const GameLog record = read_game_log(records.front());
  const GameLog device = read_game_log(log);
  ASSERT_FALSE(device.empty());
  const int seat = seat_seen(device);
  ASSERT_TRUE(seat == 1 || seat == 3) << text_of(device);
  EXPECT_TRUE(std::all_of(device.begin(), device.end(), [](const auto& e) { return e.contains("t"); }));
  EXPECT_EQ(text_of(without_times(device)), text_of(as_seen_from(record, seat)));
}

}  // namespace velmora::testing

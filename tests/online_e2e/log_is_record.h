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

// Two apps that each played the one game: both ended well, sat at seats 1
// and 3, and both logs are the record.
inline void expect_both_played_it(const OnlineServers& s, std::future<Outcome>& first, std::future<Outcome>& second,
                                  const std::filesystem::path (&logs)[2]) {
  for (auto* app : {&first, &second}) {
    const Outcome r = app->get();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("1 partidas online"), std::string::npos) << r.output;
  }
  const GameLog a = read_game_log(logs[0]), b = read_game_log(logs[1]);
  ASSERT_FALSE(a.empty() || b.empty());
  EXPECT_EQ(seat_seen(a) + seat_seen(b), 4) << "the two devices sit at seats 1 and 3";
  for (const std::filesystem::path& log : logs) {
    SCOPED_TRACE(log.filename().string());
    expect_log_is_the_record(s, log);
  }
}

}  // namespace velmora::testing

// The edge's small pieces that guard against a peer: the request budget and
// the game-record file names.

#include <gtest/gtest.h>

#include "server/game/net/game_records.h"
#include "server/game/net/token_bucket.h"

namespace velmora::server::game {
namespace {

TEST(TokenBucket, ABurstThenTheRefillRate) {
  auto t0 = TokenBucket::Clock::time_point{} + std::chrono::hours(1);
  TokenBucket bucket(/*rate=*/2, /*burst=*/3, t0);
  int taken = 0;
  for (int i = 0; i < 10; ++i) taken += bucket.take(t0);
  EXPECT_EQ(taken, 3);
  EXPECT_FALSE(bucket.take(t0 + std::chrono::milliseconds(400)));  // 0.8 of a token
  EXPECT_TRUE(bucket.take(t0 + std::chrono::milliseconds(500)));
  // A long silence refills up to the burst, no further.
  taken = 0;
  for (int i = 0; i < 10; ++i) taken += bucket.take(t0 + std::chrono::hours(1));
  EXPECT_EQ(taken, 3);
}

TEST(GameRecords, AGameIdNeverPicksAPath) {
  LoggingResultReporter reporter;
  GameRecords records(std::filesystem::path("/var/games"), reporter);
  struct Case {
    std::string id;
    bool named;
  };
  const Case cases[] = {
      {"9f0c1a2b3c4d5e6f", true}, {"game_2-b", true},  {"", false},          {"../etc/passwd", false},
      {"a/b", false},             {".hidden", false},  {std::string(129, 'a'), false}, {"a b", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto file = records.file_for(c.id);
    ASSERT_EQ(file.has_value(), c.named);
    if (file) {
      EXPECT_EQ(*file, std::filesystem::path("/var/games") / (c.id + ".jsonl"));
    }
  }
  GameRecords without_folder(std::nullopt, reporter);
  EXPECT_FALSE(without_folder.file_for("9f0c1a2b3c4d5e6f"));
}

}  // namespace
}  // namespace velmora::server::game

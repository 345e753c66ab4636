// The cluster's result outbox on a real Redis of the test's own: two nodes'
// outboxes over one Redis hand a due report to one of them at a time, a
// claim left by a node that died runs out, and a report added while Redis
// is away waits in memory and reaches Redis once it is back.

#include <gtest/gtest.h>

#include "server/game/cluster/redis_result_outbox.h"
#include "tests/store/temp_folder.h"
#include "tests/support/redis_process.h"

namespace velmora::testing {
namespace {

using server::game::PendingResult;
using server::game::RedisAddress;
using server::game::RedisResultOutbox;

class RedisOutbox : public ::testing::Test {
 protected:
  RedisResultOutbox outbox(std::int64_t claim_ms = 1'000) {
    return RedisResultOutbox(RedisAddress{"127.0.0.1", redis_.port(), 5}, claim_ms, [this] { return now_ms; });
  }
  std::int64_t now_ms = 10'000;  // the nodes' wall clock, moved by the test
  TempFolder folder_;
  RedisProcess redis_{folder_.path() / "redis"};
};

TEST_F(RedisOutbox, ADueReportGoesToOneNodeAtATimeAndAnAbandonedClaimRunsOut) {
  ASSERT_TRUE(redis_.ready());
  auto here = outbox(), there = outbox();
  std::string error;
  now_ms = 10'000;
  ASSERT_TRUE(here.add({"g1", "game=g1", 9'000, 0, 9'000}, error)) << error;
  ASSERT_TRUE(here.add({"g1", "game=g1&other=1", 9'500, 0, 9'500}, error));  // the first stays
  ASSERT_TRUE(there.add({"g2", "game=g2", 9'800, 0, 20'000}, error));
  EXPECT_EQ(there.depth().pending, 2);
  EXPECT_EQ(there.depth().oldest_created_ms, 9'000);

  struct Look {
    const char* what;
    RedisResultOutbox* by;
    std::int64_t at;
    const char* first;
    bool due;
  };
  const Look looks[] = {
      {"the due report is claimed", &here, 10'000, "g1", true},
      {"claimed: the other node finds it not due", &there, 10'100, "g1", false},
      {"the claim ran out: the other node takes it", &there, 11'001, "g1", true},
      {"claimed again", &here, 11'100, "g1", false},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.what);
    now_ms = look.at;
    const auto next = look.by->next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->game_id, look.first);
    EXPECT_EQ(next->form, "game=g1");
    EXPECT_EQ(next->next_attempt_ms <= look.at, look.due);
  }
  ASSERT_TRUE(there.retry_later("g1", 1, 30'000));
  now_ms = 20'000;
  EXPECT_EQ(here.next()->game_id, "g2");
  ASSERT_TRUE(here.remove("g2"));
  ASSERT_TRUE(here.remove("g1"));
  EXPECT_FALSE(there.next());
  EXPECT_EQ(there.depth().pending, 0);
}

TEST_F(RedisOutbox, AReportAddedWhileRedisIsAwayReachesItOnceItIsBack) {
  ASSERT_TRUE(redis_.ready());
  auto node = outbox();
  now_ms = 10'000;
  EXPECT_FALSE(node.next());  // connects
  redis_.stop();
  std::string error;
  ASSERT_TRUE(node.add({"g3", "game=g3", 9'000, 0, 9'000}, error));
  EXPECT_FALSE(node.next());
  EXPECT_EQ(node.depth().pending, 1) << "held in memory";
  ASSERT_TRUE(redis_.start());
  const auto next = node.next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->game_id, "g3");
  EXPECT_EQ(outbox().depth().pending, 1) << "in Redis, seen by every node";
}

}  // namespace
}  // namespace velmora::testing

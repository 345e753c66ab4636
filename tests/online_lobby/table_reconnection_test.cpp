// The online table's way back: which ends of a connection it comes back
// from, the growing pause between attempts, and the end of trying once the
// server no longer keeps the seat.

#include <gtest/gtest.h>

#include "online/table_reconnection.h"
#include "platform/loop/virtual_event_loop.h"

namespace velmora::online {
namespace {

TEST(TableReconnection, ComesBackOnlyFromEndsThePlayerDidNotChoose) {
  struct Case {
    const char* reason;
    bool back;
  };
  for (const Case& c : {Case{"shutdown", true}, Case{"handed_over", true}, Case{"closed", true},
                        Case{"connect_failed", true}, Case{"replaced", false}, Case{"expelled", false},
                        Case{"logout", false}, Case{"disconnect", false}, Case{"flood", false}})
    EXPECT_EQ(TableReconnection::comes_back_from(c.reason), c.back) << c.reason;
}

TEST(TableReconnection, WaitsLongerEachTimeAndGivesUpWithTheSeat) {
  platform::VirtualEventLoop loop;
  std::vector<platform::TimeMs> attempts;
  TableReconnection r(loop, [&] { attempts.push_back(loop.now()); });
  const platform::TimeMs start = loop.now();
  bool trying = r.next_attempt();
  while (trying && loop.now() - start < 200'000) {
    const std::size_t before = attempts.size();
    while (attempts.size() == before) loop.advance(100);
    trying = r.next_attempt();  // that attempt failed too
  }
  ASSERT_GE(attempts.size(), 5u);
  EXPECT_EQ(attempts[0] - start, 500);
  EXPECT_EQ(attempts[1] - attempts[0], 1000);
  EXPECT_EQ(attempts[2] - attempts[1], 2000);
  EXPECT_EQ(attempts[3] - attempts[2], 4000);
  EXPECT_EQ(attempts[4] - attempts[3], 4000);
  EXPECT_FALSE(trying);
  EXPECT_FALSE(r.active());
  EXPECT_LE(attempts.back() - start, TableReconnection::kSeatKeptMs + 4000);
}

}  // namespace
}  // namespace velmora::online

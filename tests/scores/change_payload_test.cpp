// The notifications several score processes send each other: what one
// writes, another reads back; anything else is not understood and ignored.

#include <gtest/gtest.h>

#include "server/scores/store/postgres_change_feed.h"

namespace velmora::testing {
namespace {

using scores::StoreChange;
using What = StoreChange::What;

TEST(ChangePayload, ReadsBackWhatItWrites) {
  // Only a count change fills in the kind and the two numbers. The other two leave them at their
  // defaults, so the loop compares those fields for a count alone.
  const StoreChange changes[] = {
      {What::count, {scores::AccountKind::google, "ana@example.com"}, scores::GameKind::multi, 12, 345},
      {What::details, {scores::AccountKind::apple, "001.apple.zoe"}},
      {What::deleted, {scores::AccountKind::google, "bea@example.com"}},
  };
  for (const auto& change : changes) {
    const std::string payload = scores::change_payload("0a1b2c3d", change);
    SCOPED_TRACE(payload);
    std::string origin;
    const auto read = scores::parse_change(payload, origin);
    ASSERT_TRUE(read);
    EXPECT_EQ(origin, "0a1b2c3d");
    EXPECT_EQ(read->what, change.what);
    EXPECT_EQ(read->player, change.player);
    if (change.what == What::count) {
      EXPECT_EQ(read->kind, change.kind);
      EXPECT_EQ(read->wins, 12);
      EXPECT_EQ(read->reached, 345);
    }
  }
}

// The payloads are, in order: empty, an origin alone, a count without its fields, a first number
// out of range, a letter where a number belongs, an unknown account kind, a missing player key and
// an unknown change. Each must give no result, so that a notification from elsewhere changes
// nothing.
TEST(ChangePayload, IgnoresWhatItDoesNotUnderstand) {
  for (const char* payload : {"", "o1", "o1 count", "o1 count 9 1 1 google a@b", "o1 count 1 x 1 google a@b",
                              "o1 count 1 1 1 martian a@b", "o1 details google", "o1 shrug google a@b"}) {
    std::string origin;
    EXPECT_FALSE(scores::parse_change(payload, origin)) << payload;
  }
}

}  // namespace
}  // namespace velmora::testing

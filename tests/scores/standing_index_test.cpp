// Places from the standing index: more wins first, equal counts by who
// reached them first, stale updates ignored, forgotten players gone.

#include "server/scores/core/standing_index.h"

#include <gtest/gtest.h>

namespace velmora::scores {
namespace {

const PlayerKey kAna{AccountKind::google, "ana@x.test"};
const PlayerKey kBea{AccountKind::google, "bea@x.test"};
const PlayerKey kZoe{AccountKind::apple, "001.zoe"};
const PlayerKey kEva{AccountKind::google, "eva@x.test"};

std::optional<std::int64_t> place(const StandingIndex& index, const PlayerKey& player,
                                  GameKind kind = GameKind::ind2j) {
  const auto standing = index.standings(player)[kind_index(kind)];
  if (!standing) return std::nullopt;
  return standing->position;
}

TEST(StandingIndex, PlacesFollowWinsThenWhoReachedThemFirst) {
  StandingIndex index;
  index.load({{kAna, GameKind::ind2j, 2, 10}, {kBea, GameKind::ind2j, 2, 12},
              {kZoe, GameKind::ind2j, 5, 11}, {kEva, GameKind::ind4j, 1, 13}});
  EXPECT_EQ(place(index, kZoe), 1);
  EXPECT_EQ(place(index, kAna), 2);
  EXPECT_EQ(place(index, kBea), 3);
  EXPECT_EQ(place(index, kEva), std::nullopt);
  EXPECT_EQ(place(index, kEva, GameKind::ind4j), 1);

  index.record(kBea, GameKind::ind2j, 3, 20);  // bea passes ana
  EXPECT_EQ(place(index, kBea), 2);
  EXPECT_EQ(place(index, kAna), 3);
  index.record(kAna, GameKind::ind2j, 3, 21);  // ana reaches 3 after bea
  EXPECT_EQ(place(index, kAna), 3);
  EXPECT_EQ(index.standings(kAna)[0]->wins, 3);

  index.record(kAna, GameKind::ind2j, 2, 15);  // an older answer arriving late
  EXPECT_EQ(index.standings(kAna)[0]->wins, 3);

  index.forget(kZoe);
  EXPECT_EQ(place(index, kZoe), std::nullopt);
  EXPECT_EQ(place(index, kBea), 1);
  EXPECT_EQ(place(index, kAna), 2);
  index.record(kZoe, GameKind::ind2j, 1, 30);  // back with a fresh start
  EXPECT_EQ(place(index, kZoe), 3);
}

}  // namespace
}  // namespace velmora::scores

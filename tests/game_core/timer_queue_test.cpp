// Due times moved, kept, cancelled and set afresh: the queue holds one due
// time per key, and what falls due comes out earliest first.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "server/game/core/timer_queue.h"

namespace velmora::server::game {
namespace {

struct Step {
  TimerKey key;
  // nullopt cancels the key's due time.
  std::optional<TimeMs> at;
};

// The steps run in order on an empty queue. In the last case the game moves from 10 to 80 and the
// other game ends at 5, so next is 5 and the other game comes out first.
struct Case {
  const char* name;
  std::vector<Step> steps;
  std::optional<TimeMs> next;
  std::vector<TimerKey> due_by_100;
};

constexpr TimerKey kGame{TimerKind::game, 1};
constexpr TimerKey kOtherGame{TimerKind::game, 2};
// Shares id 1 with kGame, to show that the kind is part of the key.
constexpr TimerKey kRejoin{TimerKind::rejoin, 1};

TEST(TimerQueue, KeepsOneDueTimePerKey) {
  const std::vector<Case> cases = {
      {"moved later", {{kGame, 10}, {kGame, 50}}, 50, {kGame}},
      {"moved earlier", {{kGame, 90}, {kGame, 20}}, 20, {kGame}},
      {"moved past the window", {{kGame, 10}, {kGame, 500}}, 500, {}},
      {"set to the same time", {{kGame, 30}, {kGame, 30}}, 30, {kGame}},
      {"cancelled", {{kGame, 30}, {kGame, std::nullopt}}, std::nullopt, {}},
      {"cancelled, then set again", {{kGame, 30}, {kGame, std::nullopt}, {kGame, 70}}, 70, {kGame}},
      {"cancel of an unknown key", {{kGame, std::nullopt}}, std::nullopt, {}},
      {"same id, other kind", {{kGame, 60}, {kRejoin, 40}}, 40, {kRejoin, kGame}},
      {"earliest first after moves",
       {{kGame, 10}, {kOtherGame, 20}, {kGame, 80}, {kOtherGame, 90}, {kOtherGame, 5}},
       5,
       {kOtherGame, kGame}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerQueue q;
    for (const Step& s : c.steps) q.set(s.key, s.at);
    // Checked before take_due, which removes what it returns.
    EXPECT_EQ(q.next(), c.next);
    EXPECT_EQ(q.take_due(100), c.due_by_100);
    // What is left is the one key due after 100, if any. This holds because no case leaves two
    // keys beyond the window.
    EXPECT_EQ(q.size(), c.next && *c.next > 100 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace velmora::server::game

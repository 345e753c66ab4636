// The one timer behind every connection's heartbeat: members beat in the
// order they are due, never before, a member taken off never beats, and the
// wheel stops turning when nobody is on it (the io context runs dry).

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <functional>
#include <string>
#include <vector>

#include "server/game/net/heartbeat_wheel.h"

namespace velmora::server::game {
namespace {

using Ms = std::chrono::milliseconds;

struct Beater final : HeartbeatWheel::Member {
  std::function<void()> beat;
  void on_beat() override { beat(); }
};

TEST(HeartbeatWheel, MembersBeatInTheOrderTheyAreDue) {
  boost::asio::io_context io;
  HeartbeatWheel wheel(io.get_executor(), Ms(5));
  std::vector<std::string> order;
  Beater late, early, middle, removed;
  late.beat = [&] { order.push_back("late"); };
  early.beat = [&] { order.push_back("early"); };
  middle.beat = [&] { order.push_back("middle"); };
  removed.beat = [&] { order.push_back("removed"); };
  wheel.add(late, Ms(40));
  wheel.add(early, Ms(5));
  wheel.add(middle, Ms(20));
  wheel.add(removed, Ms(10));
  wheel.remove(removed);
  // Added again, a member moves rather than beating twice.
  wheel.add(middle, Ms(25));
  io.run();
  EXPECT_EQ(order, (std::vector<std::string>{"early", "middle", "late"}));
  EXPECT_EQ(wheel.size(), 0u);
}

TEST(HeartbeatWheel, AMemberThatRearmsKeepsBeatingAndOneTakenOffInABeatDoesNot) {
  boost::asio::io_context io;
  HeartbeatWheel wheel(io.get_executor(), Ms(2));
  int beats = 0, other_beats = 0;
  Beater repeating, other;
  other.beat = [&] { ++other_beats; };
  repeating.beat = [&] {
    if (++beats < 5) return wheel.add(repeating, Ms(2));
    wheel.remove(other);
  };
  wheel.add(repeating, Ms(2));
  wheel.add(other, Ms(1000));
  io.run();
  EXPECT_EQ(beats, 5);
  EXPECT_EQ(other_beats, 0);
}

// Further off than one turn of the wheel: it waits its own time, not the
// first time its slot comes round.
TEST(HeartbeatWheel, ABeatBeyondOneTurnIsNeverEarly) {
  boost::asio::io_context io;
  const Ms tick(1);
  HeartbeatWheel wheel(io.get_executor(), tick);
  const Ms after = tick * static_cast<int>(HeartbeatWheel::kSlots + 10);
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration waited{};
  Beater far;
  far.beat = [&] { waited = std::chrono::steady_clock::now() - start; };
  wheel.add(far, after);
  io.run();
  EXPECT_GE(waited, after);
}

}  // namespace
}  // namespace velmora::server::game

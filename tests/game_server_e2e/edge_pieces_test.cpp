// The edge's small pieces that guard against a peer: the request budget,
// the game-record file names, the record writer, the login gate and the
// reader of the moves' frames.

#include <gtest/gtest.h>

#include <thread>

#include "protocol/codec.h"
#include "server/game/net/game_records.h"
#include "server/game/net/hot_requests.h"
#include "server/game/net/login_gate.h"
#include "server/game/net/record_writer.h"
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

// The io thread only hands records over; a writer stopping with records
// still waiting writes them all, in order, before it is gone.
TEST(RecordWriter, WritesOnItsOwnThreadAndLosesNothingWhenStopped) {
  std::vector<std::string> written;
  std::vector<std::thread::id> writers;
  {
    RecordWriter writer([&](const GameRecord& r) {
      written.push_back(r.game_id);
      writers.push_back(std::this_thread::get_id());
    });
    for (int i = 0; i < 200; ++i) writer.push({"g" + std::to_string(i), {"{}"}});
  }
  ASSERT_EQ(written.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(written[i], "g" + std::to_string(i));
  for (auto id : writers) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(LoginGate, DeadlinesAndTheOldestIdleMakingRoom) {
  using namespace std::chrono_literals;
  const auto t0 = LoginGate::Clock::time_point{} + 1h;
  LoginGate gate({.deadline = 10s, .max_waiting = 3, .max_per_address = 2});
  EXPECT_TRUE(gate.admit(1, "a", t0).empty());
  EXPECT_TRUE(gate.admit(2, "a", t0 + 1s).empty());
  gate.checking(1, true);
  // "a" is at its share: its oldest that is not being checked goes.
  EXPECT_EQ(gate.admit(3, "a", t0 + 2s), std::vector<ConnectionId>{2});
  EXPECT_TRUE(gate.admit(4, "b", t0 + 3s).empty());
  // Full in all: the oldest idle of any address (1 is being checked).
  EXPECT_EQ(gate.admit(5, "c", t0 + 4s), std::vector<ConnectionId>{3});
  gate.leave(4);  // logged in
  EXPECT_EQ(gate.next_deadline(), t0 + 10s);
  EXPECT_EQ(gate.expired(t0 + 13s), std::vector<ConnectionId>{1});
  EXPECT_EQ(gate.expired(t0 + 14s), (std::vector<ConnectionId>{1, 5}));
  // Nothing can make room when every waiting connection is being checked.
  LoginGate busy({.deadline = 10s, .max_waiting = 1, .max_per_address = 1});
  busy.admit(1, "a", t0);
  busy.checking(1, true);
  EXPECT_EQ(busy.admit(2, "b", t0), std::vector<ConnectionId>{2});
  EXPECT_EQ(busy.waiting(), 1u);
}

// The moves' frames as the encoder writes them are read without a tree, to
// the same message the full decoder gives; every other form falls back.
TEST(HotRequests, ReadTheEncodersFormAsTheDecoderDoesAndLeaveTheRest) {
  using protocol::Message;
  const Message taken[] = {
      {"set_user_vars", {{"vars", protocol::Object{{"estado", 6}}}}},
      {"set_user_vars", {{"vars", protocol::Object{{"estado", 0}}}}},
      {"extension", {{"cmd", "echacarta"}, {"params", protocol::Object{{"envcartasselecc", protocol::IntArray{7}}}}}},
      {"extension",
       {{"cmd", "echacarta"},
        {"params", protocol::Object{{"envcartasselecc", protocol::IntArray{7, 28, 40}}}},
        {"room", 12}}},
  };
  for (const Message& m : taken) {
    const std::string frame = protocol::encode(m);
    SCOPED_TRACE(frame);
    auto hot = read_hot_request(frame);
    ASSERT_TRUE(hot);
    EXPECT_EQ(*hot, std::get<Message>(protocol::decode(frame, {})));
  }
  const std::string left[] = {
      R"({"type":"set_user_vars","fields":{"vars":{"o":{"estado":{"i":06}}}}})",
      R"({"type":"set_user_vars","fields":{"vars":{"o":{"estado":{"i":-6}}}}})",
      R"({"type":"set_user_vars","fields":{"vars":{"o":{"estado":{"i":6}}}}} )",
      R"({"type":"set_user_vars","fields":{"vars":{"o":{"estado":{"i":6},"nombre":{"s":"x"}}}}})",
      R"({"type":"set_user_vars","fields":{"vars":{"o":{"estado":{"i":12345678901}}}}})",
      R"({"fields":{"vars":{"o":{"estado":{"i":6}}}},"type":"set_user_vars"})",
      R"({"type":"extension","fields":{"cmd":{"s":"echacarta"},"params":{"o":{"envcartasselecc":{"ia":[7, 28]}}}}})",
      R"({"type":"extension","fields":{"cmd":{"s":"echacarta"},"params":{"o":{"envcartasselecc":{"ia":[7,]}}}}})",
      R"({"type":"extension","fields":{"cmd":{"s":"echacarta"},"params":{"o":{"envcartasselecc":{"ia":[7]}}},"room":{"s":"1"}}})",
      R"({"type":"extension","fields":{"cmd":{"s":"echacarta"},"params":{"o":{"envcartasselecc":{"ia":[7]}}}},"x":1})",
  };
  for (const std::string& frame : left) EXPECT_FALSE(read_hot_request(frame)) << frame;
  // Mutated frames, seeded: whatever the fast reader takes, the decoder reads alike.
  std::uint64_t seed = 2027;
  auto next = [&seed] { return seed = seed * 6364136223846793005ULL + 1442695040888963407ULL, seed >> 33; };
  for (int i = 0; i < 20000; ++i) {
    std::string frame = protocol::encode(taken[i % 4]);
    for (int edits = 1 + next() % 3; edits > 0; --edits) frame[next() % frame.size()] = "0123456789,[]{}\"x-"[next() % 18];
    auto hot = read_hot_request(frame);
    if (!hot) continue;
    auto full = protocol::decode(frame, {});
    ASSERT_TRUE(std::holds_alternative<Message>(full)) << frame;
    EXPECT_EQ(*hot, std::get<Message>(full)) << frame;
  }
}

}  // namespace
}  // namespace velmora::server::game

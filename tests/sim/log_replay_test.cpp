// Plays games into the JSON Lines log and replays the log on its own: the
// table it describes before every play, the cards taken, claimed and swept,
// and the scores must all follow from the earlier lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <sstream>

#include "gamelog/json_lines_log.h"
#include "simulation.h"

namespace escoba::sim {
namespace {

using json = nlohmann::json;
using card_list = std::vector<int>;

// Plays seeded games into an in-memory log, then parses it line by line and rebuilds each deal
// from those lines alone. A "game" line starts a fresh replay, and other lines go through event(),
// which checks them against the table, hands and totals built so far and then updates that state.
// Line order therefore matters: a deal clears the table before hands and table cards arrive, and
// the score is checked against the plays counted since. Card sums use the value within each run of
// ten, so card 28 counts 8 and card 40 counts 10.
int value_sum(const card_list& cards) {
  int s = 0;
  for (int c : cards) s += (c - 1) % 10 + 1;
  return s;
}

// Removes `cards` from `from`; false if one of them is not there.
bool take(card_list& from, const card_list& cards) {
  // Cards are erased one at a time, so when this returns false those before the missing one are
  // already gone. The callers wrap it in ASSERT_TRUE and do not go on with the half-changed list.
  for (int c : cards) {
    auto it = std::find(from.begin(), from.end(), c);
    if (it == from.end()) return false;
    from.erase(it);
  }
  return true;
}

// What the log has said so far about the deal and the game.
struct replay {
  card_list table;
  std::array<card_list, 4> hands;
  // Bit c stands for card c, so card 40 needs bit 40 and a 32-bit mask would be too small.
  std::uint64_t seen = 0;  // cards that have appeared in this deal
  std::array<int, 4> totals{};
  int plays = 0;
  int deals = 0;
  bool ended = false;

  void new_cards(const card_list& cards) {
    for (int c : cards) {
      // The range check comes first because it also keeps the shift below within the width of the
      // mask.
      ASSERT_TRUE(c >= 1 && c <= 40) << c;
      ASSERT_FALSE(seen & (std::uint64_t{1} << c)) << "card " << c << " dealt twice";
      seen |= std::uint64_t{1} << c;
    }
  }

  void play(const json& e) {
    const int seat = e["seat"], card = e["card"];
    const card_list taken = e["taken"], before = e["table_before"];
    // Vector equality compares order too, so the replay has to append discards at the end, just as
    // the log lists them.
    ASSERT_EQ(before, table);
    ASSERT_TRUE(take(hands[seat - 1], {card})) << "card " << card << " not in the hand";
    ++plays;
    if (taken.empty()) {
      EXPECT_FALSE(e["escoba"].get<bool>());
      table.push_back(card);
      return;
    }
    EXPECT_EQ(value_sum(taken) + value_sum({card}), 15);
    // The sizes must be compared before take() shrinks the table; afterwards a capture of every
    // card would be measured against an empty table.
    EXPECT_EQ(e["escoba"].get<bool>(), taken.size() == table.size());
    ASSERT_TRUE(take(table, taken)) << "taken cards not on the table";
  }

  void claim(const json& e) {
    const card_list cards = e["cards"];
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(cards.back(), table.back()) << "the missed card is the last one played";
    EXPECT_EQ(value_sum(cards), 15);
    EXPECT_EQ(e["escoba"].get<bool>(), cards.size() == table.size());
    EXPECT_NE(e["claimant"], e["against"]);
    ASSERT_TRUE(take(table, cards)) << "claimed cards not on the table";
  }

  void score(const json& e) {
    const std::array<int, 4> points = e["points"], totals_now = e["totals"];
    // The first counter of each seat is its number of cards won; over the four seats they must add
    // up to the full deck of 40.
    const std::vector<std::array<int, 5>> counters = e["counters"];
    int cards = 0;
    for (int s = 0; s < 4; ++s) {
      totals[s] += points[s];
      cards += counters[s][0];
    }
    EXPECT_EQ(totals_now, totals);
    EXPECT_EQ(cards, 40);
    // Four of the 40 cards go to the table and the other 36 are played from the hands.
    EXPECT_EQ(plays, 36);
  }

  void event(const json& e) {
    ASSERT_FALSE(ended) << "event after the end";
    const std::string ev = e["ev"];
    if (ev == "deal") {
      table.clear();
      seen = 0;
      plays = 0;
      // Deal numbers restart at 1 in each game, since a "game" line replaces the whole replay.
      EXPECT_EQ(e["deal"], ++deals);
    } else if (ev == "hand") {
      new_cards(e["cards"]);
      const card_list cards = e["cards"];
      EXPECT_EQ(cards.size(), 3u);
      // A new hand replaces the seat's old one instead of adding to it.
      hands[e["seat"].get<int>() - 1] = cards;
    } else if (ev == "table") {
      new_cards(e["cards"]);
      table = e["cards"].get<card_list>();
    } else if (ev == "opening") {
      const card_list cards = e["cards"];
      EXPECT_EQ(value_sum(cards), 15);
      ASSERT_TRUE(take(table, cards));
    } else if (ev == "play") {
      play(e);
    } else if (ev == "claim") {
      claim(e);
    } else if (ev == "sweep") {
      EXPECT_EQ(e["cards"].get<card_list>(), table);
      table.clear();
    } else if (ev == "score") {
      score(e);
    } else if (ev == "end") {
      ended = true;
    } else {
      ADD_FAILURE() << "unknown event " << ev;
    }
  }
};

struct replay_case {
  const char* name;
  std::vector<Policy> players;
};

class LogReplay : public ::testing::TestWithParam<replay_case> {};

TEST_P(LogReplay, EveryLineFollowsFromTheOnesBefore) {
  SimOptions o;
  o.players = GetParam().players;
  o.games = 150;
  o.seed = 777;
  std::ostringstream text;
  json_lines_log log(text);
  ASSERT_EQ(run_games(o, nullptr, &log).failure, "");
  std::istringstream lines(text.str());
  std::string line;
  replay r;
  int games = 0;
  while (std::getline(lines, line)) {
    const json e = json::parse(line);
    if (e["ev"] == "game") {
      // The first game has no predecessor, so the ended flag is only required from the second one
      // on.
      EXPECT_TRUE(games == 0 || r.ended) << "a game started before the last one ended";
      EXPECT_EQ(e["game"], ++games);
      EXPECT_EQ(e["players"].size(), o.players.size());
      r = replay{};
      continue;
    }
    r.event(e);
    // A failed ASSERT inside replay leaves only the function it is in. This check stops the test
    // at that line, before later lines are judged against a wrong state, and shows the line at
    // fault.
    if (::testing::Test::HasFatalFailure()) FAIL() << "game " << games << ": " << line;
  }
  EXPECT_EQ(games, o.games);
  EXPECT_TRUE(r.ended);
}

INSTANTIATE_TEST_SUITE_P(
    LineUps, LogReplay,
    ::testing::Values(replay_case{"two_seats", {Policy::dificil, Policy::random}},
                      replay_case{"four_seats", {Policy::random, Policy::facil, Policy::random,
                                                 Policy::dificil}}),
    [](const ::testing::TestParamInfo<replay_case>& info) { return info.param.name; });

}  // namespace
}  // namespace escoba::sim

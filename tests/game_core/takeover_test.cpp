// A game kept on record outside its zone: the zone hands out every step of
// it, and another zone rebuilds it from that record, as it stood, to be
// finished there; a zone that lost its game drops it without a word.

#include <gtest/gtest.h>

#include "device.h"

namespace velmora::server::game::testing {
namespace {

// The record as another process would read it back: through its objects,
// on a clock shifted by `shift`.
GameOnRecord read_back(const GameWrites& writes, TimeMs shift) {
  GameOnRecord g;
  for (const GameWrite& w : writes) {
    g.game_id = w.game_id;
    if (w.start) g.start = start_from(start_object(*w.start)).value();
    if (w.kind == GameWrite::Kind::end) g.ended = true;
    g.journal.append(journal_from(journal_object(w.journal, 5'000'000), 5'000'000 - shift).value());
  }
  return g;
}

struct Played {
  Harness h{test_settings(), 11};
  Device ana{h, h.arrive("ana"), "ana"};
  Device bea{h, h.arrive("bea"), "bea"};
  GameWrites writes;
  Played(int steps) {
    h.zone().record_games(true);
    h.seat_pair(ana.connection(), bea.connection());
    for (int i = 0; i < steps && !ana.over; ++i) {
      ana.step(true);
      bea.step(true);
    }
    writes = h.zone().take_writes();
  }
  // Both connections drop, as they do when their process dies.
  void drop_both() {
    h.drop(ana.connection());
    h.drop(bea.connection());
  }
  // What a player who comes back here is shown.
  protocol::Object redraw(const std::string& subject) {
    const ConnectionId back = h.connect();
    h.login(back, subject);
    return h.last(back, "reanuda");
  }
};

TEST(Takeover, TheRecordRebuildsTheGameAsItStood) {
  for (int steps : {0, 3, 17, 60}) {
    SCOPED_TRACE(steps);
    Played a(steps);
    ASSERT_FALSE(a.writes.empty());
    ASSERT_TRUE(a.writes.front().start);
    EXPECT_EQ(a.writes.front().start->room, "Salón 1");
    Harness b(test_settings(), 99);
    b.advance(40'000);  // another clock: only the shift between them matters
    const GameOnRecord record = read_back(a.writes, b.now() - a.h.now());
    EXPECT_FALSE(record.ended);
    for (const Outgoing& o : b.zone().adopt(record, b.now())) b.inbox(o.to).push_back(o.message);
    a.drop_both();
    for (const char* who : {"ana", "bea"}) {
      const ConnectionId c = b.connect();
      b.login(c, who);
      EXPECT_EQ(b.last(c, "reanuda"), a.redraw(who)) << who;
    }
  }
}

TEST(Takeover, TheNewZoneFinishesTheGameAndRecordsItWhole) {
  Played a(25);
  Harness b(test_settings(), 99);
  b.zone().record_games(true);
  const GameOnRecord record = read_back(a.writes, b.now() - a.h.now());
  b.zone().adopt(record, b.now());
  EXPECT_EQ(b.zone().metrics().games, 1);
  const auto steps = b.zone().take_writes();
  ASSERT_EQ(steps.size(), 1u) << "both seats away, on record under the new owner";
  EXPECT_FALSE(steps[0].start) << "the start is on record already";
  // Nobody comes back: the server plays for both seats until the game ends.
  for (int i = 0; i < 2000 && b.zone().metrics().games == 1; ++i) b.advance(10'000);
  ASSERT_EQ(b.observed().records.size(), 1u);
  const auto& lines = b.observed().records[0].lines;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind(R"({"ev":"game")", 0), 0u) << "the record starts at the first deal";
  const auto end = b.zone().take_writes();
  ASSERT_FALSE(end.empty());
  EXPECT_EQ(end.back().kind, GameWrite::Kind::end);
}

TEST(Takeover, AZoneThatLostItsGameDropsItSilently) {
  Played a(10);
  a.h.clear();
  for (const Outgoing& o : a.h.zone().forget_game(a.writes.front().game_id, a.h.now()))
    a.h.inbox(o.to).push_back(o.message);
  EXPECT_EQ(a.h.zone().metrics().games, 0);
  for (ConnectionId c : {a.ana.connection(), a.bea.connection()}) {
    EXPECT_TRUE(a.h.cmds(c).empty());
    const auto* lost = a.h.last_event(c, protocol::event::kConnectionLost);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(protocol::get_text(lost->fields, "reason"), "handed_over");
  }
  EXPECT_TRUE(a.h.observed().records.empty());
  EXPECT_TRUE(a.h.observed().results.empty());
  EXPECT_TRUE(a.h.zone().take_writes().empty()) << "nothing more goes on record from here";
}

TEST(Takeover, AMalformedRecordIsRefusedWhole) {
  const protocol::Object bad_inputs{{"i", protocol::ObjectArray{{{"k", "fly"}, {"t", 1}}}}, {"d", protocol::IntArray{}}};
  const protocol::Object bad_draw{{"i", protocol::ObjectArray{}}, {"d", protocol::IntArray{-1}}};
  EXPECT_FALSE(journal_from(bad_inputs, 0));
  EXPECT_FALSE(journal_from(bad_draw, 0));
  EXPECT_FALSE(start_from({{"room", "Salón 1"}, {"group", 1}, {"game_number", 1}}));
}

}  // namespace
}  // namespace velmora::server::game::testing

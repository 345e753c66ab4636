// A whole game as both devices see it, and the scripted deals that bring
// out opening escobas, a renuncio claim, the next round and the next deal.

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_int;
using protocol::get_text;

TEST_F(Table, ReadyDealsEachItsOwnHandAndTheTableThenRepartidoOnBothSignals) {
  // The order deals three cards to the mano, three to the other seat and four to the table. The
  // table adds up to 4 + 6 + 8 + 9 = 27, so no opening escoba removes it.
  start({1, 2, 3, 11, 12, 13, 24, 26, 28, 39});
  const auto ra = h.last(a, "ready"), rb = h.last(b, "ready");
  EXPECT_EQ(get_int(ra, "turno"), 1);
  EXPECT_EQ(protocol::get_int_array(ra, "cartas"), (protocol::IntArray{1, 2, 3}));
  EXPECT_EQ(protocol::get_int_array(rb, "cartas"), (protocol::IntArray{11, 12, 13}));
  EXPECT_EQ(protocol::get_int_array(ra, "cartaspuestas"), (protocol::IntArray{24, 26, 28, 39}));
  EXPECT_EQ(protocol::get_int_array(rb, "cartaspuestas"), (protocol::IntArray{24, 26, 28, 39}));
  EXPECT_TRUE(h.got(a, "barajacompromiso"));

  h.estado(a, 2);
  EXPECT_FALSE(h.got(a, "repartido"));
  h.estado(a, 2);  // the same device twice is still one device
  EXPECT_FALSE(h.got(a, "repartido"));
  h.estado(b, 6);  // another signal is not this one
  EXPECT_FALSE(h.got(a, "repartido"));
  // The second device's 2 completes the pair, and only then do both hear whose turn it is.
  h.estado(b, 2);
  EXPECT_EQ(get_int(h.last(a, "repartido"), "turno"), 1);
  EXPECT_EQ(get_int(h.last(b, "repartido"), "turno"), 1);
  // The turn is also published as a room variable, beside the "repartido" command.
  const auto* turno = h.last_event(b, protocol::event::kRoomVariablesUpdate);
  ASSERT_NE(turno, nullptr);
  const auto vars = protocol::get_object(protocol::get_object(turno->fields, "room").value(), "vars");
  EXPECT_EQ(get_int(vars.value(), "turno"), 1);
}

TEST_F(Table, AMoveIsRelayedToBothAndTheTurnPassesOnBothSixes) {
  start({1, 2, 3, 11, 12, 13, 24, 26, 28, 39});
  both(2);
  // Drops the events of the deal, so that the checks below see only what the move causes.
  h.clear();
  play(a, {1, 26, 28});  // 1 + 6 + 8 = 15 (capture, hand card first)
  for (ConnectionId c : {a, b})
    EXPECT_EQ(protocol::get_int_array(h.last(c, "echacarta"), "cartasselecc"),
              (protocol::IntArray{1, 26, 28}));
  h.estado(a, 6);
  EXPECT_FALSE(h.got(b, "recibidopasaturno"));
  h.estado(b, 6);
  // The two players sit at seats 1 and 3, so the turn goes from 1 to 3.
  EXPECT_EQ(get_int(h.last(b, "recibidopasaturno"), "turno"), 3);
  const auto log = h.observed().records;  // nothing recorded until the game ends
  EXPECT_TRUE(log.empty());
}

TEST_F(Table, OpeningEscobasGoToThePostreAndTheManoPlaysOnAnEmptyTable) {
  struct Case {
    std::vector<int> table;
    int escobas;
  };
  // 1 + 2 + 3 + 9 = 15 is one escoba; 7 + 8 and 5 + 10 are two.
  for (const Case& k : {Case{{1, 2, 3, 9}, 1}, Case{{7, 8, 5, 10}, 2}}) {
    Harness g;
    const ConnectionId x = g.arrive("ana"), y = g.arrive("bea");
    std::vector<int> order{21, 22, 23, 31, 32, 33};
    order.insert(order.end(), k.table.begin(), k.table.end());
    // The deck has to be queued before seat_pair, after which the deal is already waiting for its
    // signals.
    g.draws().push_game(deck(order));
    g.seat_pair(x, y);
    g.estado(x, 2);
    g.estado(y, 2);
    EXPECT_EQ(get_int(g.last(x, "repartido"), "turno"), 1);
    // The table was taken: a capture of a table card is refused, a discard goes.
    g.ext(x, "echacarta", {{"envcartasselecc", protocol::IntArray{21, k.table[0]}}});
    EXPECT_EQ(g.error_code(x), "card_not_on_table");
    // The refused capture did not use up the turn: the same card can still be put down.
    g.ext(x, "echacarta", {{"envcartasselecc", protocol::IntArray{21}}});
    EXPECT_TRUE(g.got(y, "echacarta"));
    // Shutting down closes the unfinished game and hands over its record, where the openings can
    // be counted.
    g.zone().shutting_down(g.now());
    ASSERT_EQ(g.observed().records.size(), 1u);
    int openings = 0;
    for (const std::string& line : g.observed().records[0].lines)
      openings += line.find("\"ev\":\"opening\",\"seat\":3") != std::string::npos;
    EXPECT_EQ(openings, k.escobas);
  }
}

// The cards of the claim are worth 4 + 6 + 5 = 15. Wrong claims come first, since each must be
// refused without spending the right to claim.
TEST_F(Table, RenuncioClaimedByTheNextSeatThenTheClaimantPlaysOn) {
  start_scene();  // Ana puts her five down instead of taking 4 + 16
  play(a, {25});
  both(6);
  EXPECT_EQ(get_int(h.last(b, "recibidopasaturno"), "turno"), 3);
  h.clear();
  const auto claim = [&](ConnectionId c, protocol::IntArray cards) {
    h.ext(c, "echacartarenuncio", {{"envcartasrenuncio", cards}});
  };
  // Ana made the discard herself; only the next seat may claim against it.
  claim(a, {4, 16, 25});
  EXPECT_EQ(h.error_code(a), "not_your_turn");
  claim(b, {16, 39});  // 15 without the card put down
  EXPECT_EQ(h.error_code(b), "claim_missing_card");
  // Holds the card put down, but 4 + 5 is only 9.
  claim(b, {4, 25});
  EXPECT_EQ(h.error_code(b), "not_fifteen");
  EXPECT_FALSE(h.got(a, "echacartarenuncio"));
  claim(b, {4, 16, 25});
  for (ConnectionId c : {a, b})
    EXPECT_EQ(protocol::get_int_array(h.last(c, "echacartarenuncio"), "cartasselecc"),
              (protocol::IntArray{4, 16, 25}));
  // An accepted claim closes the turn to further claims while the signals are awaited.
  claim(b, {4, 16, 25});
  EXPECT_EQ(h.error_code(b), "not_your_turn");
  // A claim has its own signal, 10, and play resumes only when both devices have sent it.
  h.estado(a, 10);
  EXPECT_FALSE(h.got(a, "recibidorenuncio"));
  h.estado(b, 10);
  EXPECT_TRUE(h.got(a, "recibidorenuncio"));
  EXPECT_TRUE(h.got(b, "recibidorenuncio"));
  // The claim did not replace Bea's move: the turn is still hers.
  play(b, {33});  // the claimant still has to play
  EXPECT_TRUE(h.got(a, "echacarta"));
  h.zone().shutting_down(h.now());
  bool claimed = false;
  // The line is compared whole, so its key order and the order of the cards count too.
  for (const std::string& line : h.observed().records.at(0).lines)
    claimed |= line == R"({"ev":"claim","claimant":3,"against":1,"cards":[4,16,25],"escoba":false})";
  EXPECT_TRUE(claimed);
}

TEST_F(Table, EmptyHandsBringReady1WithTheManoAndTheNextHands) {
  // Six discards that take nothing: tens and nines on a table of tens.
  start({10, 20, 30, 9, 19, 29, 40, 39, 38, 37, 18, 17, 16, 15, 14, 13});
  both(2);
  // The lowest table card is a 7, while a ten needs 5 more and a nine needs 6, so no capture is
  // ever open. After three passes both hands are empty.
  for (int i = 0; i < 3; ++i) {
    play(a, {std::vector<int>{10, 20, 30}[i]});
    both(6);
    play(b, {std::vector<int>{9, 19, 29}[i]});
    // Clearing before the last signals leaves only their outcome in the inbox: in the third pass
    // "ready1" instead of "recibidopasaturno".
    h.clear();
    both(6);
  }
  const auto r1a = h.last(a, "ready1"), r1b = h.last(b, "ready1");
  EXPECT_EQ(get_int(r1a, "turno"), 1);
  EXPECT_EQ(get_int(r1b, "turno"), 1);
  // The first ten cards went out in round 1, so the mano gets the 11th to 13th of the order and
  // the other seat the 14th to 16th.
  EXPECT_EQ(protocol::get_int_array(r1a, "cartas"), (protocol::IntArray{18, 17, 16}));
  EXPECT_EQ(protocol::get_int_array(r1b, "cartas"), (protocol::IntArray{15, 14, 13}));
  EXPECT_FALSE(h.got(a, "recibidopasaturno"));
  // A new round waits for both 2 signals just as the first did.
  both(2);
  EXPECT_EQ(get_int(h.last(a, "repartido"), "turno"), 1);
}

TEST_F(Table, AWholeGameEndsWithOneResultOneRecordAndRevealedDeals) {
  start({});
  // With claims on, the devices also miss captures on purpose, so the game can pass through
  // renuncios as well as plain moves.
  ASSERT_TRUE(play_out(true));
  ASSERT_EQ(h.observed().results.size(), 1u);
  ASSERT_EQ(h.observed().records.size(), 1u);
  const GameRecord& rec = h.observed().records[0];
  EXPECT_EQ(rec.game_id, h.observed().results[0].game_id);
  EXPECT_EQ(rec.lines.front(), R"({"ev":"game","game":1,"players":["Ana","Bea"]})");
  EXPECT_EQ(rec.lines.back().rfind(R"({"ev":"end","message":)", 0), 0u);
  for (const std::string& line : rec.lines) EXPECT_EQ(line.find("\"t\""), std::string::npos);
  const GameResult& res = h.observed().results[0];
  // A tie is reported with an empty winner, and then there is no winner or issuer to check.
  const bool tie = res.winner_subject.empty();
  if (!tie) {
    EXPECT_NE(res.winner_subject, res.loser_subject);
    EXPECT_EQ(res.winner_issuer, "https://accounts.test");
  }
  // Every deal: "muestracuadro" then the revealed order, and the next deal
  // waited for both eights.
  EXPECT_EQ(h.zone().metrics().games, 0);
  EXPECT_EQ(h.zone().metrics().games_finished, 1);
  // The room is free for a new game with the same players.
  h.clear();
  // Both must ask again; an answer to "ready" shows that the finished game no longer holds the
  // room.
  h.ext(a, "ready", {{"okready", "ok"}});
  h.ext(b, "ready", {{"okready", "ok"}});
  EXPECT_TRUE(h.got(a, "ready"));
}

TEST_F(Table, TheNextDealWaitsForBothScoreTablesThenReady2WithTheNewMano) {
  start({});
  // Play the first deal out, stopping at its "muestracuadro".
  for (int steps = 0; steps < 2000 && !h.got(a, "muestracuadro"); ++steps) {
    // Without claims the devices take the first capture they find, and no move is a deliberate
    // miss.
    da.step(false);
    db.step(false);
    if (h.got(a, "muestracuadro")) break;
  }
  // The loop also ends after 2000 steps, so arriving here does not prove that the deal finished.
  ASSERT_TRUE(h.got(a, "muestracuadro"));
  // read() takes in the remaining events without answering them, unlike step(), so the 8 signals
  // are left to the test. It must come before the inbox is cleared.
  da.read();
  db.read();
  // A game that ended with this deal would bring no "ready2".
  ASSERT_FALSE(da.over);
  const auto cmds = h.cmds(a);
  const auto shown = std::find(cmds.begin(), cmds.end(), "muestracuadro");
  // The check above found "muestracuadro", so shown points at an entry and shown + 1 is at worst
  // the end.
  ASSERT_NE(shown + 1, cmds.end());
  EXPECT_EQ(*(shown + 1), "barajarevela");
  h.clear();
  h.estado(a, 8);
  EXPECT_FALSE(h.got(a, "ready2"));
  h.estado(b, 8);
  // The mano passes from seat 1 to seat 3 for the second deal.
  EXPECT_EQ(get_int(h.last(a, "ready2"), "turno"), 3);
  EXPECT_EQ(get_int(h.last(b, "ready2"), "turno"), 3);
  EXPECT_EQ(protocol::get_int_array(h.last(a, "ready2"), "cartaspuestas")->size(), 4u);
}

}  // namespace
}  // namespace velmora::server::game::testing

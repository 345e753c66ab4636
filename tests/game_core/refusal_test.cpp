// Every refusal of a move: the sender alone gets "error" with its code,
// nothing is relayed, and the game goes on with the same player to move.

#include "table_fixture.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_text;

// Starts from the dealt scene with Ana to move. The deal's own messages are cleared so that they
// cannot be mistaken for answers.
struct Refusals : Table {
  void SetUp() override {
    start_scene();
    h.clear();
  }
};

TEST_F(Refusals, EachBadMoveIsRefusedToItsSenderAloneAndPlayGoesOn) {
  struct Case {
    ConnectionId who;
    const char* cmd;
    protocol::Object params;
    const char* code;
  };
  // All rows run on one game, so a refused move must leave hands, table and turn as they were. 33
  // is in Bea's hand: from Bea it fails on the turn, from Ana on the hand. 25 is a five, and with
  // 4 it makes 9, hence not_fifteen.
  const Case cases[] = {
      {b, "echacarta", {{"envcartasselecc", protocol::IntArray{33}}}, "not_your_turn"},
      {a, "echacarta", {{"envcartasselecc", protocol::IntArray{33}}}, "card_not_in_hand"},
      {a, "echacarta", {{"envcartasselecc", protocol::IntArray{25, 31}}}, "card_not_in_hand"},
      {a, "echacarta", {{"envcartasselecc", protocol::IntArray{25, 7}}}, "card_not_on_table"},
      {a, "echacarta", {{"envcartasselecc", protocol::IntArray{25, 4}}}, "not_fifteen"},
      {a, "echacarta", {{"envcartasselecc", protocol::IntArray{25, 25}}}, "bad_cards"},
      {a, "echacarta", {{"envcartasselecc", protocol::IntArray{}}}, "bad_cards"},
      {a, "echacarta", {{"envcartasselecc", protocol::IntArray{99}}}, "bad_cards"},
      {a, "echacarta", {{"cartas", protocol::IntArray{25}}}, "bad_params"},
      {a, "echacarta", {{"envcartasselecc", "25"}}, "bad_params"},
      {a, "echacartarenuncio", {{"envcartasrenuncio", protocol::IntArray{4, 16}}}, "no_claim_open"},
  };
  for (const Case& k : cases) {
    // Without this, the exact list of commands below would also hold the errors of earlier rows.
    h.clear();
    h.ext(k.who, k.cmd, k.params);
    const ConnectionId other = k.who == a ? b : a;
    EXPECT_EQ(h.cmds(k.who), (std::vector<std::string>{"error"})) << k.code;
    EXPECT_EQ(get_text(h.last(k.who, "error"), "code"), k.code);
    EXPECT_EQ(get_text(h.last(k.who, "error"), "cmd"), k.cmd);
    EXPECT_TRUE(h.cmds(other).empty()) << k.code;
  }
  // 5 + 4 + 6 = 15, so this take is legal, and it is relayed only if no refusal above moved a card
  // or used up Ana's turn.
  play(a, {25, 4, 16});  // the same player still moves
  EXPECT_TRUE(h.got(b, "echacarta"));
}

TEST_F(Refusals, NoMoveWhileTheDevicesCatchUp) {
  play(a, {31});
  h.clear();
  play(b, {33});  // Bea's turn is given only after both sixes
  EXPECT_EQ(h.error_code(b), "not_your_turn");
  // One 6 is not enough. Bea's own signal is still missing, so her second try fails like the
  // first.
  h.estado(a, 6);
  play(b, {33});
  EXPECT_EQ(h.error_code(b), "not_your_turn");
  h.estado(b, 6);
  play(b, {33});
  EXPECT_TRUE(h.got(a, "echacarta"));
}

// Carla has joined no game room, Ana first sits alone, and then both sit but only Ana is ready.
// With no game to judge the move against, each case gives not_in_game and not a turn or card
// error.
TEST(RefusalsOutsideAGame, MovesFromAnyoneNotSeatedAtAGameAreRefused) {
  Harness h;
  const ConnectionId a = h.arrive("ana"), b = h.arrive("bea"), c = h.arrive("carla");
  h.ext(c, "echacarta", {{"envcartasselecc", protocol::IntArray{1}}});
  EXPECT_EQ(h.error_code(c), "not_in_game");
  h.ext(c, "ready", {{"okready", "ok"}});
  EXPECT_EQ(h.error_code(c), "not_in_game");
  h.join(a, "Salón 1");
  h.ext(a, "echacarta", {{"envcartasselecc", protocol::IntArray{1}}});
  EXPECT_EQ(h.error_code(a), "not_in_game");
  h.join(b, "Salón 1");
  h.ext(a, "ready", {{"okready", "ok"}});
  h.ext(a, "echacarta", {{"envcartasselecc", protocol::IntArray{1}}});
  EXPECT_EQ(h.error_code(a), "not_in_game") << "one ready player is no game";
}

}  // namespace
}  // namespace velmora::server::game::testing

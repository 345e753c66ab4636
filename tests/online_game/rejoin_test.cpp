// Back at the table after a dropped connection: "reanuda" draws the deal
// as the server keeps it and play goes on where the server waits.
#include <gtest/gtest.h>

#include "online_table_fixture.h"

namespace velmora::online::testing {
namespace {

using Rejoin = OnlineTableFixture;

pr::Object estado_reparto(const std::string& espera, std::vector<int> ganadas1) {
  pr::Object o = ints("cartas", {8, 20});
  auto add = [&o](const char* k, std::vector<int> v) { o[k] = pr::Value(pr::IntArray(v.begin(), v.end())); };
  add("cartaspuestas", {7, 13, 24});
  add("ganadas1", std::move(ganadas1));
  add("ganadas3", {});
  add("escobas", {1, 0, 0, 0});
  add("puntuacionestot", {5, 0, 11, 0});
  o["turno"] = pr::Value(1);
  o["mano"] = pr::Value(3);
  o["numbaza"] = pr::Value(2);
  o["reparto"] = pr::Value(2);
  o["numcartasotro"] = pr::Value(1);
  o["espera"] = pr::Value(espera);
  return o;
}

TEST_F(Rejoin, TheTableIsDrawnAgainAndTheOwnTurnGoesOn) {
  TableDevice& dev = device(22);  // seat 3: seat 1's pile is the opponent's
  send("reanuda", estado_reparto("echacarta", {1, 2, 3, 4}));
  ASSERT_TRUE(dev.game->en_mesa());
  const table::TableView& v = *dev.game->vista();
  EXPECT_EQ(v.hand(1).size(), 2u);
  EXPECT_EQ(v.hand(3).size(), 1u);
  EXPECT_EQ(v.table().size(), 3u);
  EXPECT_EQ(v.pile(3).size(), 4u);
  EXPECT_EQ(dev.game->escobas(2), 1);
  EXPECT_EQ(dev.game->puntuacionestot()[0], 11);
  EXPECT_EQ(dev.game->puntuacionestot()[2], 5);
  EXPECT_EQ(dev.jugadas, 0);  // not a new game
  EXPECT_FALSE(v.touchable());  // seat 1 moves
  loop.advance(1000);
  send("echacarta", ints("cartasselecc", {5}));
  loop.advance(1500);
  EXPECT_EQ(dev.estados, std::vector<int>{6});
}

TEST_F(Rejoin, TheSignalTheServerWaitsForIsSentAgain) {
  TableDevice& dev = device(11);
  send("reanuda", estado_reparto("estado6", {}));
  EXPECT_EQ(dev.estados, std::vector<int>{6});
  send("reanuda");  // the opponent is back: the notice goes
  EXPECT_EQ(dev.game->textoinf2(), "");
}

// A relayed move that does not fit the game followed here leaves this
// table out of step: it asks for the table once until the answer comes.
TEST_F(Rejoin, AMoveThatDoesNotFitAsksForTheTableOnce) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  send("echacarta", ints("cartasselecc", {9, 7}));  // 9 is not in the own hand
  send("echacarta", ints("cartasselecc", {10}));
  EXPECT_EQ(dev.sent("reanuda").size(), 1u);
  send("reanuda", estado_reparto("echacarta", {}));
  EXPECT_EQ(dev.game->vista()->hand(1).size(), 2u) << "drawn as the server keeps it";
  send("echacarta", ints("cartasselecc", {9, 7}));
  EXPECT_EQ(dev.sent("reanuda").size(), 2u);
}

// Its commitment went to the connection before: the deal cannot be checked
// here, and is not called a bad deck; the next deal is checked again.
TEST_F(Rejoin, ADealJoinedMidwayIsNotCalledABadDeck) {
  TableDevice& dev = device(22);
  send("reanuda", estado_reparto("echacarta", {1, 2, 3, 4}));
  pr::Object reveal = ints("orden", {1, 2, 3});
  reveal["reparto"] = pr::Value(2);
  reveal["sal"] = pr::Value("00");
  send("barajarevela", reveal);
  EXPECT_FALSE(dev.game->barajamala());
  reveal["reparto"] = pr::Value(3);
  send("barajarevela", reveal);
  EXPECT_TRUE(dev.game->barajamala());
}

TEST_F(Rejoin, AStateWithACardInTwoPlacesIsIgnored) {
  TableDevice& dev = device(11);
  send("reanuda", estado_reparto("echacarta", {7}));  // 7 also lies on the table
  EXPECT_FALSE(dev.game->en_mesa());
  EXPECT_EQ(dev.logs.size(), 1u);
}

}  // namespace
}  // namespace velmora::online::testing

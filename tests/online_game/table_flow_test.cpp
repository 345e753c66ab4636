// The online table on one device: where the seats show, relayed moves and
// claims, the opening escobas, and malformed commands left unread.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "online_table_fixture.h"
#include "online/game/convierteplayerid.h"

namespace velmora::online::testing {
namespace {

// The two players sit at seats 1 and 3, and views are counted from the device's own player. Seat 3
// is view 2 for player 1 but view 0 for player 2.
TEST(Convierteplayerid, OwnPlayerAtViewZeroWhateverItsSeat) {
  struct Case {
    int seat, own, view;
  } cases[] = {{1, 1, 0}, {3, 1, 2}, {1, 2, 2}, {3, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(convierteplayerid(c.seat, c.own), c.view) << c.seat << "/" << c.own;
    // asiento_de_vista must undo convierteplayerid, so each case is also run backwards.
    EXPECT_EQ(asiento_de_vista(c.view, c.own), c.seat) << c.seat << "/" << c.own;
  }
}

using OnlineTable = OnlineTableFixture;

// Seen from player 2, the table is turned so that its own cards lie in hand 1, while the score
// table is not turned and keeps seat 1 first. The table cards add up to 4 + 5 + 6 + 9 = 24, so no
// opening escoba disturbs the counts.
TEST_F(OnlineTable, PlayerTwoHoldsItsCardsAtTheBottomAndSeatOneKeepsRowZero) {
  TableDevice& dev = device(22);
  start(1, {1, 2, 3}, {14, 25, 36, 19});
  const table::TableView& v = *dev.game->vista();
  ASSERT_EQ(v.hand(1).size(), 3u);
  EXPECT_EQ(v.hand(1)[0]->valortotal(), 1);
  EXPECT_EQ(v.hand(3).size(), 3u);
  EXPECT_EQ(v.hand(3)[0]->valortotal(), 41);  // face-down stand-ins
  EXPECT_EQ(v.table().size(), 4u);
  table::TableScreen& s = *dev.game->pantallacincom();
  // The score table's first avatar is seat 1's, Ana, on both devices. The seat boxes do follow the
  // view: box 1 is the own player and box 3 the opponent.
  EXPECT_EQ(s.cuadropuntos().avatar().nombre(), "ANA");
  EXPECT_EQ(s.cuadroap(1).avatar().nombre(), "LUIS");
  EXPECT_EQ(s.cuadroap(3).avatar().nombre(), "ANA");
  EXPECT_EQ(dev.jugadas, 1);
  // Seat 1 is the mano: the opponent's move is awaited.
  EXPECT_FALSE(v.touchable());
}

// Each seat's photo is fetched for its seat box and for the score table's
// head, and shows in place of the waiting sign; one that arrives after the
// table went is dropped.
TEST_F(OnlineTable, SeatPhotosAreFetchedAndShown) {
  const std::string ana = "https://fotos.test/ana.png", luis = "https://fotos.test/luis.png";
  TableDevice& dev = device(22, sala("ANA", "LUIS", ana, luis));
  start(1, {1, 2, 3}, {14, 25, 36, 19});
  // Two seats, each asked for twice. The multiset keeps the repeats and ignores the order of the
  // requests.
  ASSERT_EQ(dev.fotos.size(), 4u);
  std::multiset<std::string> urls;
  for (const PictureRequest& f : dev.fotos) urls.insert(f.url);
  EXPECT_EQ(urls, (std::multiset<std::string>{ana, ana, luis, luis}));
  table::TableScreen& s = *dev.game->pantallacincom();
  std::vector<table::Avatar*> avatars{&s.cuadroap(1).avatar(), &s.cuadroap(3).avatar(), &s.cuadropuntos().avatar(),
                                      s.cuadropuntos().rival()};
  auto waiting = [](table::Avatar* a) { return a->object()->find("espera")->visible(); };
  for (table::Avatar* a : avatars) EXPECT_TRUE(waiting(a));
  // All but the last photo are delivered, so exactly one avatar is still waiting afterwards.
  for (std::size_t i = 0; i + 1 < dev.fotos.size(); ++i) dev.fotos[i].llega(std::make_shared<platform::DisplayObject>());
  EXPECT_EQ(std::count_if(avatars.begin(), avatars.end(), waiting), 1);
  // The last callback outlives the table it was meant for. Calling it now must neither fail nor
  // bring the table back.
  dev.game->quitatablam();
  dev.fotos.back().llega(std::make_shared<platform::DisplayObject>());
  EXPECT_FALSE(dev.game->en_mesa());
}

// A renuncio claims a capture the opponent could have made and missed. The claim goes to the
// server, takes effect when relayed back, and does not use up the claimer's turn.
TEST_F(OnlineTable, RelayedDiscardOpensAClaimThatTakesTheWholeTable) {
  TableDevice& dev = device(11);
  start(3, {6, 17, 28}, {1, 12, 23, 34});  // 1+2+3+4: no opening escoba
  send("echacarta", ints("cartasselecc", {5}));  // 5 with the table made 15: missed
  // The claim opens only once the relayed discard has settled, the same step that reports estado
  // 6.
  loop.advance(1700);
  EXPECT_TRUE(dev.game->renunciable());
  EXPECT_EQ(dev.estados, (std::vector<int>{2, 6}));
  EXPECT_EQ(dev.game->vista()->hand(3).size(), 2u);
  send("recibidopasaturno", {{"turno", pr::Value(1)}});
  ASSERT_TRUE(dev.game->vista()->touchable());
  // The discarded 5 is touched first and then the whole table: 5 + 4 + 3 + 2 + 1 = 15. The request
  // must keep this order.
  for (int n : {5, 34, 23, 12, 1}) dev.touch_card(n);
  ASSERT_TRUE(dev.press(&dev.game->pantallacincom()->renunciar_bt()));
  ASSERT_EQ(dev.sent("echacartarenuncio").size(), 1u);
  EXPECT_EQ(pr::get_int_array(dev.sent("echacartarenuncio")[0], "envcartasrenuncio"),
            (pr::IntArray{5, 34, 23, 12, 1}));
  send("echacartarenuncio", ints("cartasselecc", {5, 34, 23, 12, 1}));
  ASSERT_FALSE(dev.game->vista()->banners().empty());
  // The claim empties the table, so it counts as an escoba as well, and the last banner announces
  // both.
  EXPECT_EQ(dev.game->vista()->banners().back()->message(), "RENUNCIO Y ESCOBA!!");
  loop.advance(2600);
  // A claim reports 10 where an ordinary move reports 6.
  EXPECT_EQ(dev.estados, (std::vector<int>{2, 6, 10}));
  EXPECT_EQ(dev.game->escobas(0), 1);
  EXPECT_EQ(dev.game->vista()->pile(1).size(), 5u);
  send("recibidorenuncio");
  EXPECT_TRUE(dev.game->vista()->touchable());  // the claimer still plays a card
}

// A played card stays marked as sent from the tap until the server's relay has been carried out.
// That mark keeps a second tap from sending the move again.
TEST_F(OnlineTable, OwnCaptureIsSentInSelectionOrderAndScored) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});  // 7+3+4+5 = 19: nothing opens
  for (int n : {8, 7}) dev.touch_card(n);  // 8 + 7
  ASSERT_TRUE(dev.press(&dev.game->pantallacincom()->jugar_bt()));
  EXPECT_TRUE(dev.game->cartaenviada(1));
  dev.press(&dev.game->pantallacincom()->jugar_bt());  // a second tap sends nothing
  ASSERT_EQ(dev.sent("echacarta").size(), 1u);
  EXPECT_EQ(pr::get_int_array(dev.sent("echacarta")[0], "envcartasselecc"), (pr::IntArray{8, 7}));
  send("echacarta", ints("cartasselecc", {8, 7}));
  loop.advance(2800);
  EXPECT_EQ(dev.estados, (std::vector<int>{2, 6}));
  EXPECT_EQ(dev.game->vista()->pile(1).size(), 2u);
  // Card 7 is the siete de oros, so this capture scores its point at once, in the own row 0.
  EXPECT_EQ(dev.game->puntuaciones()[0][escoba::kSieteOros], 1);
  EXPECT_FALSE(dev.game->cartaenviada(1));
}

// The table cards add up to 30 and split into two fifteens, so both count as escobas. Seat 3 is
// the mano, which makes seat 1, this device, the postre.
TEST_F(OnlineTable, TwoOpeningEscobasGoToThePostre) {
  TableDevice& dev = device(11);
  start(3, {1, 2, 3}, {7, 8, 5, 10});  // 7+8, then 5+10: the own seat is the postre
  loop.advance(4000);
  EXPECT_EQ(dev.game->escobas(0), 2);
  EXPECT_EQ(dev.game->vista()->pile(1).size(), 4u);
  EXPECT_TRUE(dev.game->vista()->table().empty());
  // Opening escobas take no turn: the mano is still the one to play.
  EXPECT_EQ(dev.game->turno(), 3);
}

// Each command is refused whole, with a single log line, and the player can go on with the same
// turn.
TEST_F(OnlineTable, MalformedCommandsAreLoggedAndLeaveTheTableAsItWas) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  // The cases without a note break these rules: a hand of two cards with no table, card 41 in a
  // deck that ends at 40, card 3 dealt twice, a text in place of a list, a card named twice, a
  // turn for 2 when the seats are 1 and 3, and a repartido without its turn.
  struct Case {
    const char* cmd;
    pr::Object params;
  } cases[] = {
      {"ready", reparto(1, {1, 2})},
      {"ready2", reparto(1, {1, 2, 41}, {3, 4, 5, 6})},
      {"ready2", reparto(1, {1, 2, 3}, {3, 4, 5, 6})},
      {"ready1", reparto(1, {7, 11, 12})},                  // 7 is on the table
      {"echacarta", ints("cartasselecc", {7, 13})},         // no card leaves a hand
      {"echacarta", ints("cartasselecc", {9, 7})},          // 9 is not in the own hand
      {"echacarta", {{"cartasselecc", pr::Value("8")}}},
      {"echacarta", ints("cartasselecc", {8, 8})},
      {"echacartarenuncio", ints("cartasselecc", {7, 2})},  // 2 is not on the table
      {"recibidopasaturno", {{"turno", pr::Value(2)}}},
      {"repartido", {}},
  };
  for (const Case& c : cases) {
    const std::size_t logs = dev.logs.size();
    send(c.cmd, c.params);
    // Three seconds give a wrongly accepted move the time to show before the table is checked.
    loop.advance(3000);
    EXPECT_EQ(dev.logs.size(), logs + 1) << c.cmd;
    EXPECT_EQ(dev.game->vista()->hand(1).size(), 3u) << c.cmd;
    EXPECT_EQ(dev.game->vista()->table().size(), 4u) << c.cmd;
    EXPECT_TRUE(dev.game->vista()->touchable()) << c.cmd;
  }
  send("comando_desconocido", {});
  // Only the deal's own 2 was reported: neither the refused commands nor the unknown one adds an
  // estado.
  EXPECT_EQ(dev.estados, std::vector<int>{2});
}

}  // namespace
}  // namespace velmora::online::testing

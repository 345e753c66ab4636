// Stalls and verdicts of the server on one device: the countdowns and their
// sounds, the substitute move, the score table's own timers, the notices of
// a player who left or was put out, connection trouble.
#include <gtest/gtest.h>

#include "online_table_fixture.h"

namespace velmora::online::testing {
namespace {

using Stalls = OnlineTableFixture;

// The server first warns (avisoordenador), which starts a count from 10 on this device, and then
// orders the substitute move (juegaordenador). The device still sends that move itself and waits
// for the server to relay it like one made by hand.
TEST_F(Stalls, WarningCountsDownThenTheSubstitutePutsOneCardDown) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  dev.touch_card(8);
  dev.touch_card(7);  // a capture begun by hand
  send("avisoordenador");
  ASSERT_TRUE(dev.game->aviso());
  EXPECT_EQ(dev.game->aviso_mc()->texto(), "10");
  // The text drops by one each second, but the ticking starts only at 5. It is therefore silent at
  // 4 s and has been played once at 5 s.
  loop.advance(4000);
  EXPECT_EQ(dev.count_sound("crono"), 0);
  loop.advance(1000);
  EXPECT_EQ(dev.game->aviso_mc()->texto(), "5");
  EXPECT_EQ(dev.count_sound("crono"), 1);
  send("juegaordenador");
  EXPECT_FALSE(dev.game->aviso());
  // The tick outlasts its start, so ending the countdown has to stop it by name, and just once.
  EXPECT_EQ(dev.stopped, std::vector<std::string>{"crono"});
  ASSERT_EQ(dev.sent("echacarta").size(), 1u);
  const auto list = pr::get_int_array(dev.sent("echacarta")[0], "envcartasselecc").value();
  ASSERT_EQ(list.size(), 1u);  // a discard, never the capture begun
  // The substitute may pick whichever hand card it likes, so the test accepts all three and relays
  // the one chosen.
  EXPECT_TRUE(list[0] == 8 || list[0] == 20 || list[0] == 39);
  EXPECT_FALSE(dev.game->vista()->touchable());
  send("juegaordenador");  // already played this turn
  EXPECT_EQ(dev.sent("echacarta").size(), 1u);
  // The server's relay completes the move. The 2 comes from the deal, and the 6 is due once the
  // card has settled on the table.
  send("echacarta", ints("cartasselecc", {static_cast<int>(list[0])}));
  loop.advance(1500);
  EXPECT_EQ(dev.estados, (std::vector<int>{2, 6}));
}

// The server may play for this seat without asking the device. Its card 20 wins over the 8 the
// player had selected: the selection is cleared, the play button hidden and the table locked at
// once, before the card has finished moving.
TEST_F(Stalls, ACardTheServerPutsDownForThisDeviceEndsItsTurn) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  dev.touch_card(8);
  send("echacarta", ints("cartasselecc", {20}));
  EXPECT_FALSE(dev.game->vista()->touchable());
  EXPECT_FALSE(dev.game->pantallacincom()->jugar_bt().visible());
  EXPECT_EQ(dev.game->vista()->borders(), 0);
  loop.advance(1500);
  // Four cards dealt plus the 20, which came alone in the list and so is a discard.
  EXPECT_EQ(dev.game->vista()->table().size(), 5u);
  EXPECT_EQ(dev.estados, (std::vector<int>{2, 6}));
  // The device must not answer with a move of its own, or the turn would be played twice.
  EXPECT_TRUE(dev.sent("echacarta").empty());
}

TEST_F(Stalls, OpponentsCountdownIsSilentUntilItsEnd) {
  TableDevice& dev = device(11);
  start(3, {8, 20, 39}, {7, 13, 24, 35});
  send("avisoordenadoralotro");
  ASSERT_TRUE(dev.game->aviso2());
  // Sampled one second before the end and again at 10 s, so a sound that came early would be
  // caught.
  loop.advance(9000);
  EXPECT_EQ(dev.count_sound("finsound"), 0);
  loop.advance(1000);
  EXPECT_EQ(dev.game->aviso_mc2()->texto(), "FIN");
  EXPECT_EQ(dev.count_sound("finsound"), 1);
  EXPECT_EQ(dev.count_sound("crono"), 0);
  // The opponent's hand is face down here, so a card number this device has not seen is accepted
  // from that seat. The countdown is still up after FIN, and the move is what removes it.
  send("echacarta", ints("cartasselecc", {1}));  // the opponent's move stops it
  EXPECT_FALSE(dev.game->aviso2());
}

// Closing the score table reports estado 8, by the button or by the timer. Both runs must end with
// the same list, so a press has to cancel the timer that would report a second 8.
TEST_F(Stalls, ScoreTableGoesOnByItselfUnlessTheNextButtonIsPressed) {
  for (bool press : {false, true}) {
    TableDevice& dev = device(11);
    start(1, {8, 20, 39}, {7, 13, 24, 35});
    // The expected list is built as the deal goes: 2 for the deal, whatever the discards call for,
    // then one 8 for the closed score table.
    std::vector<int> due{2};
    for (int e : descarta_hasta_el_final(1, 1)) due.push_back(e);
    due.push_back(8);
    ASSERT_NE(dev.game->pantallacincom()->jnuevo(), nullptr);
    loop.advance(3000);
    EXPECT_TRUE(dev.game->aviso()) << press;
    if (press) {
      // The press comes half a second into the countdown, so there is a running timer to cancel.
      loop.advance(500);
      ASSERT_TRUE(dev.press(dev.game->pantallacincom()->jnuevo()));
      EXPECT_FALSE(dev.game->aviso());
      EXPECT_EQ(dev.game->textoinf2(), "ESPERANDO RESTO JUGADORES");
    }
    // Ten seconds outlast the countdown. Without a press it runs out and goes on; after a press
    // nothing more may fire.
    loop.advance(10000);
    EXPECT_EQ(dev.estados, due) << press;
    EXPECT_FALSE(dev.game->aviso()) << press;
  }
}

TEST_F(Stalls, OpponentLeavingEndsTheGameOnceAndTheNoticeLeadsToTheLobby) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  // A countdown for the opponent is running when the opponent leaves, which gives the end of the
  // game something to clear.
  send("avisoordenadoralotro");
  send("abandona");
  EXPECT_TRUE(dev.game->partidamultifinalizada());
  EXPECT_FALSE(dev.game->aviso2());
  // No timer may survive the end of the game, since it could still act on a table that is
  // finished.
  EXPECT_TRUE(dev.game->timers().idle());
  platform::DisplayObject* notice = dev.game->notice();
  ASSERT_NE(notice, nullptr);
  // A repeated abandona keeps the very same notice object instead of stacking a second one over
  // it.
  send("abandona");
  EXPECT_EQ(dev.game->notice(), notice);
  dev.press(notice);
  // The notice is expected gone only after the loop has run its pending work, not straight after
  // the press.
  loop.advance(0);
  EXPECT_EQ(dev.game->notice(), nullptr);
  ASSERT_EQ(dev.client.sent_of("join_room").size(), 1u);
  EXPECT_EQ(pr::get_text(dev.client.sent_of("join_room")[0].fields, "room"), "The Lobby");
  ASSERT_EQ(dev.sent("outGroup").size(), 1u);
  EXPECT_TRUE(dev.client.connected());  // a leave, never a drop
}

// Unlike an opponent's departure, being put out closes this device's own connection. There is no
// lobby to return to, so the notice leads to the main menu.
TEST_F(Stalls, ExpulsionDisconnectsAndItsNoticeOpensTheMenu) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  send("tehemosechado");
  EXPECT_FALSE(dev.client.connected());
  ASSERT_NE(dev.game->notice(), nullptr);
  EXPECT_EQ(dev.game->notice()->name(), "expulsado");
  dev.press(dev.game->notice());
  loop.advance(0);
  EXPECT_FALSE(dev.game->en_mesa());
  EXPECT_EQ(dev.menus, 1);
}

// The same two text lines serve trouble on either side: casiloechamos speaks of the opponent,
// casiloechamosotro of this player. A turn message clears them, and so does the end of the game.
TEST_F(Stalls, ConnectionTroubleShowsUntilTheNextTurn) {
  TableDevice& dev = device(11);
  start(3, {8, 20, 39}, {7, 13, 24, 35});
  send("casiloechamos");
  EXPECT_EQ(dev.game->textoinf2(), "TU OPONENTE TIENE PROBLEMAS");
  EXPECT_EQ(dev.game->textoinf4(), "DE CONEXION");
  send("recibidopasaturno", {{"turno", pr::Value(1)}});
  EXPECT_EQ(dev.game->textoinf2(), "");
  send("casiloechamosotro");
  EXPECT_EQ(dev.game->textoinf4(), "TIENES PROBLEMAS DE CONEXION");
  // An opponent put out by the server ends the game with the same notice as one who left by
  // choice.
  send("lohemosechado");
  EXPECT_TRUE(dev.game->partidamultifinalizada());
  EXPECT_EQ(dev.game->textoinf4(), "");
  EXPECT_EQ(dev.game->notice()->name(), "abandona");
}

using AfterTheGame = OnlineTableFixture;

// The result screen's menu button: back to the lobby's groups with the
// lobby's requests, or to the main menu when the connection is gone.
TEST_F(AfterTheGame, MenuButtonReturnsToTheGroupsOrWithoutAConnectionToTheMenu) {
  for (bool connected : {true, false}) {
    TableDevice& dev = device(11);
    start(1, {8, 20, 39}, {7, 13, 24, 35});
    if (!connected) dev.client.disconnect();
    // Lets the disconnection reach the game before the button's action looks at the connection.
    loop.advance(0);
    dev.game->nuevapartidam();
    EXPECT_EQ(dev.sent("inLobby").size(), connected ? 1u : 0u);
    EXPECT_EQ(dev.sent("outGroup").size(), connected ? 1u : 0u);
    EXPECT_EQ(dev.game->en_mesa(), connected);  // the groups screen takes the table down
    EXPECT_EQ(dev.menus, connected ? 0 : 1);
  }
}

using GameEnd = OnlineTableFixture;

// Five deals in which one player takes every card reach 20: nothing for
// 8 s, then the countdown, and at 18 s the result screen opens by itself
// and the room is left.
TEST_F(GameEnd, ADecidedGameOpensItsResultAfterEighteenSeconds) {
  // In each case an 8 from the mano's hand takes the 7 on the table (8 + 7 = 15). The second case
  // plays 38, the 8 of another suit, from the opponent's face-down hand.
  struct Case {
    int mano;
    std::vector<int> captura;
    const char* mensaje;
    bool gana;
  } cases[] = {
      {1, {8, 7}, "ENHORABUENA. HAS GANADO!!", true},
      {3, {38, 7}, "HA GANADO EL JUGADOR LUIS", false},
  };
  for (const Case& c : cases) {
    TableDevice& dev = device(11);
    std::vector<int> due;
    for (int deal = 1; deal <= 5; ++deal) {
      if (deal == 1) {
        start(c.mano, {8, 20, 39}, {7, 13, 24, 35});
      } else {
        // Later deals arrive as ready2 at a table already open. The turn is given by a separate
        // repartido, sent after 6 s to leave the dealing time to finish.
        send("ready2", reparto(c.mano, {8, 20, 39}, {7, 13, 24, 35}));
        loop.advance(6000);
        send("repartido", {{"turno", pr::Value(c.mano)}});
        loop.advance(1000);
      }
      send("echacarta", ints("cartasselecc", c.captura));
      loop.advance(2800);
      due.push_back(2);
      due.push_back(6);
      // The rest are discards: the table goes to the capture's seat.
      for (int e : descarta_hasta_el_final(c.mano, c.mano == 1 ? 3 : 1)) due.push_back(e);
      // Only the first four score tables are closed, so the deciding deal adds no 8.
      if (deal < 5) due.push_back(8);
      ASSERT_NE(dev.game->pantallacincom()->jnuevo(), nullptr) << deal;
      if (deal < 5) dev.press(dev.game->pantallacincom()->jnuevo());
    }
    // Totals are indexed by view, 0 for this device and 2 for the opponent. Five like deals at 4
    // points each make 20.
    EXPECT_EQ(dev.game->puntuacionestot()[c.gana ? 0 : 2], 20);
    EXPECT_TRUE(dev.game->partidamultifinalizada());
    EXPECT_EQ(dev.game->pantallacincom()->ganador_tx(), c.mensaje);
    EXPECT_EQ(dev.ganadas, c.gana ? 1 : 0);
    // The wait is checked on both sides of its edge: nothing at 7.9 s, the countdown at 8 s. Ten
    // more seconds then bring the result at 18 s.
    loop.advance(7900);
    EXPECT_FALSE(dev.game->aviso());
    loop.advance(100);
    ASSERT_TRUE(dev.game->aviso());
    loop.advance(9900);
    EXPECT_TRUE(dev.resultados.empty());
    EXPECT_EQ(dev.game->aviso_mc()->texto(), "1");  // "FIN" comes as the result opens
    loop.advance(100);
    EXPECT_EQ(dev.resultados, std::vector<bool>{c.gana});
    EXPECT_FALSE(dev.game->aviso());
    EXPECT_EQ(dev.client.sent_of("join_room").size(), 1u);
    // Opening the result by itself must not report an estado, so the list stays as the five deals
    // left it.
    EXPECT_EQ(dev.estados, due);
  }
}

}  // namespace
}  // namespace velmora::online::testing

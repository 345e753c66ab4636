// The keyboard at the table: Esc and the window's close button ask with the
// exit dialog, Tab holds the score box up, and the human plays a turn with
// the arrows, Space, Enter and R through the very steps touches take.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::Finger;
using testing::first_round;
using testing::kFirstTurn;
using testing::TableFixture;
using platform::Key;

// Sends a single event, down unless told otherwise, so a held key such as Tab needs a second call
// with false to let it go.
bool press(TableGame& game, Key k, bool down = true) { return game.key({k, down, false}); }

// The clock stands still between the keys and their return values are dropped; tests that care
// whether a key was taken call press themselves.
void keys(TableGame& game, std::initializer_list<Key> ks) {
  for (Key k : ks) press(game, k);
}

// Reads the selection back from the drawn borders, not from the game's own record. A card's x is
// its centre and its y its top, so a border belongs to the card with the same top and a centre
// less than 2 away: a border 80 wide at x 185 has its centre at 225 and matches a card at 225. The
// numbers come out in border order, which is why the tests expect {7, 5} and not {5, 7}.
std::vector<int> selected(const TableGame& game) {
  std::vector<int> out;
  for (const auto& b : game.bordes_vista()) {
    for (int n = 1; n <= 40; ++n) {
      const CardView* c = game.carta(n);
      // A card without a view gives null and is passed over.
      if (c && b->rect().y == c->placement().y && std::abs(b->rect().x + b->rect().width / 2 - c->placement().x) < 2)
        out.push_back(n);
    }
  }
  return out;
}

TEST(TableKeys, EscapeOpensTheExitDialogAndClosesItAgain) {
  TableFixture f;
  escoba::scripted_random rnd = first_round();
  TableGame& game = f.start(rnd);
  // Long before the first turn opens, so Esc has to work while the human may not touch anything
  // yet.
  f.advance(300);
  EXPECT_TRUE(press(game, Key::escape));
  ASSERT_NE(game.dialogo(), nullptr);
  EXPECT_TRUE(press(game, Key::escape));
  f.advance(20);
  EXPECT_EQ(game.dialogo(), nullptr) << "the second Esc is the dialog's no";
  EXPECT_TRUE(press(game, Key::escape));
  ASSERT_NE(game.dialogo(), nullptr) << "and it opens again";
  EXPECT_EQ(f.exits, 0);
}

TEST(TableKeys, ClosingTheWindowAsksWithTheExitDialog) {
  TableFixture f;
  escoba::scripted_random rnd = first_round();
  TableGame& game = f.start(rnd);
  f.advance(300);
  // True means the game has taken the request and the window must wait for the answer; once the
  // table is gone it returns false.
  EXPECT_TRUE(game.request_exit());
  ASSERT_NE(game.dialogo(), nullptr);
  const ExitDialog* first = game.dialogo();
  EXPECT_TRUE(game.request_exit());
  EXPECT_EQ(game.dialogo(), first) << "a second close keeps the one question";
  EXPECT_EQ(f.exits, 0) << "nothing is left before the answer";
  EXPECT_FALSE(game.timers().idle()) << "the game goes on behind the question";
  Finger{f}.press(*game.dialogo()->object().find("sibt"));
  f.advance(20);
  EXPECT_EQ(f.exits, 1);
  EXPECT_FALSE(game.request_exit()) << "with the table gone the window just closes";
}

TEST(TableKeys, TabHoldsTheScoreBoxUp) {
  TableFixture f;
  escoba::scripted_random rnd = first_round();
  TableGame& game = f.start(rnd);
  f.advance_to(kFirstTurn);
  const platform::DisplayObject& box = *game.pantallados()->cuadropuntos().object();
  ASSERT_FALSE(box.visible());
  EXPECT_TRUE(press(game, Key::tab));
  // No time passes between key and check: the box shows on the press and hides on the release,
  // with the same opacity as when the table button is held.
  EXPECT_TRUE(box.visible());
  EXPECT_DOUBLE_EQ(box.opacity(), 0.85);
  EXPECT_TRUE(press(game, Key::tab, false));
  EXPECT_FALSE(box.visible());
}

// A capture played from the keyboard: 7 from the hand, 8 from the table.
TEST(TableKeys, ATurnPlayedWithKeysGoesLikeTouches) {
  TableFixture f;
  escoba::scripted_random rnd = first_round();
  TableGame& game = f.start(rnd);
  f.advance(300);
  EXPECT_FALSE(press(game, Key::right)) << "no turn of the human's yet";
  EXPECT_FALSE(game.foco()->shown());
  f.advance_to(kFirstTurn);
  ASSERT_TRUE(game.touchable());
  EXPECT_FALSE(game.foco()->shown()) << "the focus shows once keys are used";

  // The focus starts on the hand's first card and Left has nowhere to go, so it shows on the 7.
  // Right would already move it to the second card.
  EXPECT_TRUE(press(game, Key::left));
  ASSERT_TRUE(game.foco()->shown());
  ASSERT_EQ(game.foco()->card(), game.carta(7));
  const Placement at = game.carta(7)->placement();
  // The card is 80 wide around its x, so the frame starts 40 plus the margin to the left and is
  // wider by a margin on both sides.
  const platform::Rect frame = game.foco()->outline().rect();
  EXPECT_DOUBLE_EQ(frame.x, at.x - 40 - kFocusMargin);
  EXPECT_DOUBLE_EQ(frame.y, at.y - kFocusMargin);
  EXPECT_DOUBLE_EQ(frame.width, 80 + 2 * kFocusMargin);
  EXPECT_EQ(game.foco()->outline().line_color(), kFocusColor);

  press(game, Key::enter);
  EXPECT_FALSE(game.timers().timedespl3.running()) << "Enter with nothing chosen plays nothing";
  // Space picks the 7, Up goes to the table's 8, Right to the 5, and Space picks that too: 7 + 5 =
  // 12.
  keys(game, {Key::space, Key::up, Key::right, Key::space});
  EXPECT_EQ(selected(game), (std::vector<int>{7, 5})) << "7 and the table's 5";
  press(game, Key::r);
  EXPECT_FALSE(game.timers().timedespl3.running()) << "R with no claim to make does nothing";
  press(game, Key::enter);
  ASSERT_FALSE(game.banners().empty());
  EXPECT_EQ(game.banners().back()->message(), "LAS CARTAS NO SUMAN 15!!") << "as JUGAR refuses 7 + 5";
  EXPECT_FALSE(game.timers().timedespl3.running());

  // The refusal left both cards selected and the focus on the 5, so Space drops the 5, Left goes
  // back to the 8 and Space picks it: 7 + 8 = 15.
  keys(game, {Key::space, Key::left, Key::space});
  EXPECT_EQ(selected(game), (std::vector<int>{7, 8}));
  press(game, Key::enter);
  // Checked before the clock moves: Enter itself starts the flight, closes the turn and hides the
  // focus. The cards count as won only after the 200 ms flight.
  EXPECT_TRUE(game.timers().timedespl3.running()) << "the 7 is on its way";
  EXPECT_FALSE(game.touchable());
  EXPECT_FALSE(game.foco()->shown());
  f.advance(200);
  EXPECT_EQ(game.partida().cartasganadas[0].size(), 2u) << "7 and 8 taken";
}

// With the exit dialog open the keys are its own: the capture selected behind
// it stays unplayed; Esc is its no, and Enter its yes.
TEST(TableKeys, TheExitDialogTakesTheKeysWhileOpen) {
  TableFixture f;
  escoba::scripted_random rnd = first_round();
  TableGame& game = f.start(rnd);
  f.advance_to(kFirstTurn);
  keys(game, {Key::left, Key::space, Key::up, Key::space});
  ASSERT_EQ(selected(game), (std::vector<int>{7, 8}));
  press(game, Key::escape);
  ASSERT_NE(game.dialogo(), nullptr);
  keys(game, {Key::right, Key::space, Key::r});
  EXPECT_EQ(selected(game), (std::vector<int>{7, 8})) << "nothing moves behind the dialog";
  press(game, Key::escape);
  f.advance(20);
  EXPECT_EQ(game.dialogo(), nullptr);
  EXPECT_TRUE(game.touchable()) << "the turn waits as it was";
  press(game, Key::escape);
  press(game, Key::enter);
  EXPECT_FALSE(game.timers().timedespl3.running()) << "Enter answers the dialog, it plays no card";
  f.advance(20);
  EXPECT_EQ(f.exits, 1);
}

// R presses RENUNCIO once the focused touches make a claim the rules accept.
TEST(TableKeys, RClaimsWhatTheButtonWouldClaim) {
  TableFixture f(2, escoba::fuerza::facil);
  testing::DrawScript s;
  // Human 2, 5, 8; seat 3 rey, 1, 4; table 3, 2, 9, 6; seat 3 discards its rey, which could take 3 + 2.
  s.saca({12, 5, 18}).saca({10, 31, 34}).saca({23, 32, 29, 36}).decide({0.95, 0.85, 0.1, 0.0});
  escoba::scripted_random rnd = s.random();
  testing::RecordingSink log(f);
  TableGame& game = f.start(rnd, &log);
  // Steps 1 ms at a time so that it stops on the very moment the turn opens, and gives up after
  // 20000 ms.
  auto wait_turn = [&] {
    for (int i = 0; i < 20000 && !game.touchable(); ++i) f.advance(1);
    ASSERT_TRUE(game.touchable());
  };
  wait_turn();
  // Right moves from the 12 to the 5, and a lone 5 makes no 15, so it goes down as a discard and
  // joins the end of the table row.
  keys(game, {Key::right, Key::space, Key::enter});  // the 5 goes down
  f.advance(200);
  wait_turn();
  ASSERT_EQ(testing::numbers(game.mesa_vista()), (std::vector<int>{23, 32, 29, 36, 5, 10}));
  // The focus keeps its place: up from the hand's second card is the table's 32.
  keys(game, {Key::up, Key::right, Key::right, Key::right, Key::space, Key::right, Key::space});
  ASSERT_TRUE(game.pantallados()->renunciar_bt().visible());
  press(game, Key::r);
  ASSERT_EQ(log.of("claim").size(), 1u);
  EXPECT_EQ(log.of("claim")[0]->cards, (std::vector<int>{5, 10}));
  EXPECT_FALSE(game.touchable());
}

// The focus walks the rows: left and right stop at the ends, up and down change row.
TEST(TableKeys, TheFocusStaysOnTheCards) {
  TableFixture f;
  escoba::scripted_random rnd = first_round();
  TableGame& game = f.start(rnd);
  f.advance_to(kFirstTurn);
  struct Step {
    Key key;
    int card;
  };
  // The hand is 7, 15, 21 and the table 8, 5, 13, 22. Changing row keeps the place in the row, so
  // Up from the third hand card lands on the third table card, 13. A card repeated in the steps is
  // an end of the row where the focus stays put.
  const Step steps[] = {{Key::left, 7},  {Key::right, 15}, {Key::right, 21}, {Key::right, 21}, {Key::up, 13},
                        {Key::right, 22}, {Key::right, 22}, {Key::left, 13},  {Key::left, 5},   {Key::left, 8},
                        {Key::left, 8},  {Key::down, 7},   {Key::up, 8}};
  for (const Step& s : steps) {
    press(game, s.key);
    ASSERT_NE(game.foco()->card(), nullptr);
    EXPECT_EQ(game.foco()->card()->valortotal(), s.card);
  }
}

}  // namespace
}  // namespace velmora::table

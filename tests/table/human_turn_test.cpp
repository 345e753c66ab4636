// The human's turn through touches: captures and escobas, the refused
// selection, and discards that make the table lay itself out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::DrawScript;
using testing::Finger;
using testing::LoggedEvent;
using testing::RecordingSink;
using testing::TableFixture;
using testing::numbers;

// 2 seats, the human mano: the first turn opens at 5500 ms.
constexpr platform::TimeMs kFirstTurn = 5500;

DrawScript first_round(std::initializer_list<int> human, std::initializer_list<int> seat3,
                       std::initializer_list<int> table) {
  DrawScript s;
  s.saca(human).saca(seat3).saca(table);
  return s;
}

// Advances a ms at a time until the human may touch; returns the moment.
platform::TimeMs wait_turn(TableFixture& f, platform::TimeMs limit = 20000) {
  const platform::TimeMs end = f.clock() + limit;
  while (!f.game->touchable() && f.clock() < end) f.advance(1);
  EXPECT_TRUE(f.game->touchable()) << "the human's turn did not open";
  return f.clock();
}

// Whoever touches the table waits for this: a touch lands on what lies there now.
TEST(HumanTurn, TheViewIsAtRestOnlyWhileNoCardMoves) {
  TableFixture f(2, escoba::fuerza::dificil);
  DrawScript s = first_round({7, 15, 21}, {9, 16, 40}, {8, 5, 13, 22});
  s.decide({0.5, 0.5});
  escoba::scripted_random rnd = s.random();
  TableGame& game = f.start(rnd);
  Finger finger{f};
  wait_turn(f);
  EXPECT_TRUE(game.vista()->at_rest());
  for (int n : {7, 8}) finger.card(n);
  finger.jugar();
  f.advance(100);
  EXPECT_FALSE(game.vista()->at_rest()) << "the thrown card is in flight";
  f.advance(100);
  EXPECT_TRUE(game.vista()->at_rest()) << "the thrown card has landed";
}

struct CaptureCase {
  const char* name;
  std::initializer_list<int> hand, table;
  std::vector<int> touches;  // in order, then the play button
  std::vector<int> taken;    // as logged: table order
  bool escoba;
};

// A capture waits 1500 ms on the table after landing, then flies to the
// human's pile; an escoba adds the banner, stars, prize sound and counts;
// the computer's card leaves 1000 ms after the capture left the table.
TEST(HumanTurn, CapturesAndEscobasThroughTouches) {
  const CaptureCase cases[] = {
      {"hand card first", {7, 15, 21}, {8, 5, 13, 22}, {7, 8}, {8}, false},
      {"table card first", {7, 15, 21}, {8, 5, 13, 22}, {8, 7}, {8}, false},
      {"two table cards", {7, 15, 21}, {8, 5, 13, 22}, {5, 7, 13}, {5, 13}, false},
      {"whole table", {15, 7, 21}, {31, 32, 33, 34}, {15, 31, 32, 33, 34}, {31, 32, 33, 34}, true},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f(2, escoba::fuerza::dificil);
    DrawScript s = first_round(c.hand, {9, 16, 40}, c.table);
    s.decide({0.5, 0.5});
    escoba::scripted_random rnd = s.random();
    RecordingSink log(f);
    TableGame& game = f.start(rnd, &log);
    Finger finger{f};
    const platform::TimeMs turn = wait_turn(f);
    EXPECT_EQ(turn, kFirstTurn);
    EXPECT_FALSE(game.pantallados()->jugar_bt().visible());

    const int card = *c.hand.begin();
    for (int n : c.touches) finger.card(n);
    EXPECT_EQ(game.bordes(), static_cast<int>(c.touches.size()));
    ASSERT_TRUE(game.pantallados()->jugar_bt().visible());
    EXPECT_FALSE(game.pantallados()->renunciar_bt().visible());
    const platform::TimeMs pressed = f.clock();
    finger.jugar();
    EXPECT_FALSE(game.touchable());
    EXPECT_FALSE(game.pantallados()->jugar_bt().visible());
    EXPECT_EQ(game.mano_vista(1).size(), 2u) << "the card leaves the hand when thrown";
    const Placement slot = table_slot(TableLayout::two_columns, 4);
    f.advance(199);
    EXPECT_FALSE(testing::near(game.carta(card)->placement(), slot));
    EXPECT_TRUE(log.of("play").empty());
    f.advance(1);
    EXPECT_TRUE(testing::near(game.carta(card)->placement(), slot));
    ASSERT_EQ(log.of("play").size(), 1u);
    const auto& play = *log.of("play")[0];
    EXPECT_EQ(play.t, pressed) << "a play is timed when its card leaves the hand";
    EXPECT_EQ(play.card, card);
    EXPECT_EQ(play.cards, c.taken);
    EXPECT_EQ(play.escoba, c.escoba);
    // The thrown card's border left the hand with it and is drawn again at its table place.
    EXPECT_EQ(game.bordes(), static_cast<int>(c.touches.size()));
    ASSERT_FALSE(game.bordes_vista().empty());
    EXPECT_DOUBLE_EQ(game.bordes_vista().back()->rect().x, slot.x - 40);
    EXPECT_DOUBLE_EQ(game.bordes_vista().back()->rect().y, slot.y);
    const bool banner = !game.banners().empty() && game.banners().back()->message() == "ESCOBA!!";
    EXPECT_EQ(banner, c.escoba);
    if (c.escoba) {
      EXPECT_EQ(game.banners().back()->style(), "textocreciente3");
      EXPECT_EQ(game.estrellas().size(), 1u);
      EXPECT_EQ(f.count_sound("premio"), 2);
      EXPECT_EQ(game.pantallados()->cuadroap(1).escobas_text(), "1");
      EXPECT_EQ(game.pantallados()->cuadropuntos().puntostextos(1, 4)->text(), "1");
    } else {
      EXPECT_EQ(game.estrellas().size(), 0u);
      EXPECT_EQ(game.pantallados()->cuadroap(1).escobas_text(), "0");
    }

    f.advance(1499);
    EXPECT_EQ(game.mesa_vista().size(), 5u) << "the capture still waits on the table";
    f.advance(1);
    EXPECT_EQ(game.mesa_vista().size(), 5 - c.taken.size() - 1);
    EXPECT_EQ(game.monton_vista(1).size(), c.taken.size() + 1);
    EXPECT_EQ(game.bordes(), 0);
    EXPECT_EQ(game.pantallados()->cuadropuntos().puntostextos(1, 0)->text(),
              std::to_string(c.taken.size() + 1));
    // What is left moves up into the slots of a smaller table.
    f.advance(800);
    for (std::size_t k = 0; k < game.mesa_vista().size(); ++k)
      EXPECT_TRUE(testing::near(game.mesa_vista()[k]->placement(),
                                table_slot(TableLayout::two_columns, static_cast<int>(k))));
    f.advance(199);
    EXPECT_EQ(game.mano_vista(3).size(), 3u);
    f.advance(1);
    EXPECT_EQ(game.mano_vista(3).size(), 2u) << "the computer plays 1000 ms after the capture left";

    // The computer's card lands face up; a capture is bordered 500 ms and
    // taken 1500 ms after the landing; the human's turn follows 1000 ms on.
    f.advance(200);
    ASSERT_EQ(log.of("play").size(), 2u);
    const LoggedEvent& pc = *log.of("play")[1];
    EXPECT_EQ(pc.seat, 3);
    EXPECT_EQ(pc.t, pc.at - 200);
    const std::size_t marked = pc.cards.empty() ? 0 : pc.cards.size() + 1;
    const std::size_t mesa = game.mesa_vista().size();
    const platform::TimeMs next = pc.at + (marked ? 2500 : 1000);
    f.advance(499);
    EXPECT_EQ(game.carta(pc.card)->picture(), face_picture(pc.card, f.settings.tipobar));
    EXPECT_EQ(game.bordes(), 0);
    f.advance(1);
    EXPECT_EQ(game.bordes(), static_cast<int>(marked));
    if (marked) {
      f.advance(999);
      EXPECT_EQ(game.mesa_vista().size(), mesa);
      f.advance(1);
      EXPECT_EQ(game.monton_vista(3).size(), marked);
      EXPECT_EQ(game.mesa_vista().size(), mesa - marked);
    }
    f.advance_to(next - 1);
    EXPECT_FALSE(game.touchable());
    f.advance_to(next);
    EXPECT_TRUE(game.touchable());
  }
}

// A selection that does not make 15 is refused with its banner and the error
// sound and changes nothing; moving the choice between hand cards and
// deselecting work through touches, and the put-right selection plays.
TEST(HumanTurn, RefusedSelectionKeepsEverything) {
  TableFixture f(2, escoba::fuerza::dificil);
  DrawScript s = first_round({7, 15, 21}, {9, 16, 40}, {8, 5, 13, 22});
  escoba::scripted_random rnd = s.random();
  TableGame& game = f.start(rnd);
  Finger finger{f};
  wait_turn(f);
  TableScreen& screen = *game.pantallados();

  struct Step {
    std::vector<int> touches;
    int borders;
    bool play_button;
  };
  const Step steps[] = {
      {{7}, 1, true},    // a hand card
      {{15}, 1, true},   // another hand card takes its place
      {{15}, 0, false},  // touched again: deselected
      {{5, 7}, 2, true}, // 5 + 7 = 12
  };
  for (const Step& st : steps) {
    for (int n : st.touches) finger.card(n);
    EXPECT_EQ(game.bordes(), st.borders);
    EXPECT_EQ(screen.jugar_bt().visible(), st.play_button);
  }
  for (int attempt = 1; attempt <= 2; ++attempt) {
    finger.jugar();
    ASSERT_FALSE(game.banners().empty());
    EXPECT_EQ(game.banners().back()->message(), "LAS CARTAS NO SUMAN 15!!");
    EXPECT_EQ(game.banners().back()->style(), "textocreciente");
    EXPECT_EQ(f.count_sound("soundno"), attempt);
    EXPECT_EQ(f.count_sound("premio"), 1) << "only the opening banner's";
    EXPECT_TRUE(game.estrellas().empty());
    EXPECT_TRUE(game.touchable());
    EXPECT_TRUE(screen.jugar_bt().visible());
    EXPECT_EQ(game.bordes(), 2);
    EXPECT_EQ(game.mano_vista(1).size(), 3u);
    EXPECT_EQ(game.mesa_vista().size(), 4u);
    EXPECT_TRUE(game.timers().idle());
  }
  finger.cards({5, 8});  // 7 + 8
  finger.jugar();
  EXPECT_FALSE(game.touchable());
  f.advance(200);
  EXPECT_EQ(game.partida().cartasganadas[0].size(), 2u);
}

// Even cards only, so no play can make 15: every play is a discard. The
// sixth and the ninth card land in the slot of the old layout and the table
// moves into the new layout 400 ms later; the fifth, seventh, eighth and
// tenth stay where they land.
TEST(HumanTurn, DiscardsLayTheTableOutAgainAtSixAndNine) {
  TableFixture f(2, escoba::fuerza::dificil);
  DrawScript s = first_round({22, 24, 6}, {26, 8, 10}, {2, 4, 12, 14});
  s.decide({0.5}).decide({0.5}).decide({0.5});
  s.saca({16, 18, 20, 28, 30, 32});  // the next round
  escoba::scripted_random rnd = s.random();
  TableGame& game = f.start(rnd);
  Finger finger{f};

  struct Play {
    int seat;
    int card;
    TableLayout lands_in;
    bool relayout;
  };
  // The computer discards its last card that brings the table to 15 or more.
  const Play plays[] = {
      {1, 22, TableLayout::two_columns, false},  {3, 10, TableLayout::two_columns, true},
      {1, 24, TableLayout::three_columns, false}, {3, 8, TableLayout::three_columns, false},
      {1, 6, TableLayout::three_columns, true},   {3, 26, TableLayout::four_columns, false},
  };
  for (const Play& p : plays) {
    SCOPED_TRACE(::testing::Message() << "card " << p.card);
    if (p.seat == 1) {
      wait_turn(f);
      finger.card(p.card);
      finger.jugar();
    } else {
      while (game.mano_vista(3).size() == game.partida().cartaspc2.size()) f.advance(1);
    }
    f.advance(200);
    const std::vector<CardView*>& mesa = game.mesa_vista();
    const int n = static_cast<int>(mesa.size());
    ASSERT_EQ(mesa.back()->valortotal(), p.card);
    EXPECT_TRUE(testing::near(mesa.back()->placement(), table_slot(p.lands_in, n - 1)));
    std::vector<Placement> landed;
    for (CardView* c : mesa) landed.push_back(c->placement());
    f.advance(399);
    for (int k = 0; k < n; ++k) EXPECT_TRUE(testing::near(mesa[k]->placement(), landed[k])) << "slot " << k;
    f.advance(401);
    const TableLayout after = p.relayout ? layout_for_relayout(n) : p.lands_in;
    for (int k = 0; k < n; ++k)
      EXPECT_TRUE(testing::near(mesa[k]->placement(), p.relayout ? table_slot(after, k) : landed[k]))
          << "slot " << k;
  }
  EXPECT_EQ(testing::numbers(game.mesa_vista()), (std::vector<int>{2, 4, 12, 14, 22, 10, 24, 8, 6, 26}));
  EXPECT_TRUE(testing::near(game.mesa_vista()[9]->placement(), Placement{225, 330, 0, 0.6}));
}

}  // namespace
}  // namespace velmora::table

namespace velmora::table {
namespace {

// Holding the table button during a deal shows the score box over the
// table with the counters so far; letting go or sliding off hides it.
TEST(HumanTurn, TableButtonShowsTheCountersWhileHeld) {
  testing::TableFixture f(2, escoba::fuerza::dificil);
  escoba::scripted_random rnd = testing::first_round();
  TableGame& game = f.start(rnd);
  testing::Finger finger{f};
  f.advance_to(testing::kFirstTurn);
  finger.cards({7, 8});
  finger.jugar();
  f.advance(1700);
  ASSERT_EQ(game.monton_vista(1).size(), 2u);
  TableScreen& screen = *game.pantallados();
  platform::DisplayObject& box = *screen.cuadropuntos().object();
  const auto b = screen.tabla_bt().bounds_in(nullptr);
  ASSERT_TRUE(b.has_value());
  const platform::Point on{b->x + b->width / 2, b->y + b->height / 2};
  struct Gesture {
    const char* name;
    bool slide_off;
  };
  for (const Gesture g : {Gesture{"released", false}, Gesture{"slid off", true}}) {
    SCOPED_TRACE(g.name);
    EXPECT_FALSE(box.visible());
    f.h.stage.pointer_move(on);
    f.h.stage.pointer_down(on);
    EXPECT_TRUE(box.visible());
    EXPECT_DOUBLE_EQ(box.opacity(), 0.85);
    EXPECT_EQ(screen.cuadropuntos().puntostextos(1, 0)->text(), "2");
    if (g.slide_off)
      f.h.stage.pointer_move({250, 400});
    else
      f.h.stage.pointer_up(on);
    EXPECT_FALSE(box.visible());
    EXPECT_DOUBLE_EQ(box.opacity(), 1);
    f.h.stage.pointer_up({250, 400});
    f.h.stage.pointer_leave();
  }
}

}  // namespace
}  // namespace velmora::table

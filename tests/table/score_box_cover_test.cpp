// The score box, held up or showing a deal's score, stands over every card
// lying on the table screen and hides what is under it.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::FingerGame;
using testing::TableFixture;

using testing::stack_index;

void hold_table_button(TableFixture& f, bool down) {
  const auto b = f.game->pantallados()->tabla_bt().bounds_in(nullptr);
  ASSERT_TRUE(b.has_value());
  const platform::Point on{b->x + b->width / 2, b->y + b->height / 2};
  f.h.stage.pointer_move(on);
  if (down)
    f.h.stage.pointer_down(on);
  else
    f.h.stage.pointer_up(on);
}

// Every card and border lies under the box; the felt patch lies right under
// it, cut to its bounds, so nothing below shows through its 0.85 opacity.
void expect_box_covers(TableGame& game) {
  TableScreen& screen = *game.pantallados();
  const platform::DisplayObject& root = screen.root();
  const platform::DisplayObject* box = screen.cuadropuntos().object().get();
  const int top = stack_index(root, box);
  for (int n = 1; n <= 40; ++n)
    if (const CardView* c = game.carta(n)) {
      EXPECT_LT(stack_index(root, &c->clip()), top) << "card " << n;
    }
  for (const auto& b : game.bordes_vista()) EXPECT_LT(stack_index(root, b.get()), top) << "a border";
  const platform::DisplayObject& felt = screen.score_backing();
  EXPECT_TRUE(felt.visible());
  EXPECT_EQ(stack_index(root, &felt), top - 1);
  ASSERT_TRUE(felt.mask().has_value());
  const auto bounds = box->bounds_in(&root);
  ASSERT_TRUE(bounds.has_value());
  EXPECT_DOUBLE_EQ(felt.mask()->x, bounds->x);
  EXPECT_DOUBLE_EQ(felt.mask()->y, bounds->y);
  EXPECT_DOUBLE_EQ(felt.mask()->width, bounds->width);
  EXPECT_DOUBLE_EQ(felt.mask()->height, bounds->height);
}

struct HeldMove {
  const char* name;
  unsigned seats;
  std::function<bool(TableGame&)> moving;  // a card is in flight now
};

// Held up while a card flies, the box lets the card pass over it, and
// covers it again once it lands: the left seat's hand of four seats too.
TEST(ScoreBoxCover, CardsThatComeToRestGoUnderTheHeldBox) {
  const HeldMove moves[] = {
      {"a card dealt to the left seat", 4,
       [](TableGame& g) { return g.timers().timedespl2.running() && g.mano_vista(4).size() == 2; }},
      {"an opening card", 2, [](TableGame& g) { return g.timers().timedespl1.running(); }},
      {"a computer's card", 4,
       [](TableGame& g) { return g.timers().timedespl3.running() && g.partida().turno != 1; }},
      {"a capture on its way to a pile", 4,
       [](TableGame& g) {
         for (int s = 1; s <= 4; ++s)
           for (const CardView* c : g.monton_vista(s))
             if (c->flying()) return true;
         return false;
       }},
  };
  for (const HeldMove& m : moves) {
    SCOPED_TRACE(m.name);
    FingerGame g(m.seats, escoba::fuerza::dificil, 11);
    g.run([&] { return m.moving(*g.f.game); }, 10);
    ASSERT_TRUE(m.moving(*g.f.game));
    hold_table_button(g.f, true);
    ASSERT_TRUE(g.f.game->pantallados()->cuadropuntos().object()->visible());
    for (int i = 0; i < 100 && m.moving(*g.f.game); ++i) g.f.advance(10);
    ASSERT_FALSE(m.moving(*g.f.game));
    expect_box_covers(*g.f.game);
    hold_table_button(g.f, false);
    EXPECT_FALSE(g.f.game->pantallados()->score_backing().visible()) << "the felt patch goes with the box";
  }
}

// The score table of a finished deal covers the cards as well.
TEST(ScoreBoxCover, TheScoreOfADealCoversTheCards) {
  FingerGame g(4, escoba::fuerza::dificil, 5);
  g.run([&] { return g.f.game->pantallados()->jnuevo() != nullptr; });
  ASSERT_NE(g.f.game->pantallados()->jnuevo(), nullptr);
  expect_box_covers(*g.f.game);
}

}  // namespace
}  // namespace velmora::table

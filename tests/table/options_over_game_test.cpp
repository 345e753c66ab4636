// The in-game options over a running game: a new deck style repaints the
// face-up cards at once and the rest as they turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/carta_imagen.h"
#include "platform/display/clip.h"
#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

TEST(OptionsOverGame, DeckStyleRepaintsFaceUpCardsAtOnce) {
  testing::TableFixture f(2, escoba::fuerza::dificil);
  escoba::scripted_random rnd = testing::first_round();
  TableGame& game = f.start(rnd);
  testing::Finger finger{f};
  f.advance_to(testing::kFirstTurn);
  ASSERT_TRUE(game.touchable());
  ASSERT_EQ(f.settings.tipobar, 2);

  finger.press(game.pantallados()->confbt());
  ASSERT_NE(game.opciones(), nullptr);
  platform::DisplayObject* style0 = game.opciones()->object().find("baraja1");
  platform::DisplayObject* close = game.opciones()->object().find("comienza");
  ASSERT_NE(style0, nullptr);
  ASSERT_NE(close, nullptr);
  finger.press(*style0);
  EXPECT_EQ(f.settings.tipobar, 0);
  EXPECT_EQ(game.carta(7)->picture(), escoba::imagencara(7, 2)) << "nothing repaints before the sheet closes";
  finger.press(*close);
  for (int n : {7, 15, 21, 8, 5, 13, 22})
    EXPECT_EQ(game.carta(n)->picture(), escoba::imagencara(n, 0)) << "card " << n;
  for (int n : {9, 16, 40}) EXPECT_EQ(game.carta(n)->picture(), escoba::imagenreverso(2)) << "card " << n;
  auto* pile = dynamic_cast<platform::Clip*>(&game.pantallados()->baraja());
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->current_frame(), 1) << "the draw pile shows the new back";
  f.advance(1);
  EXPECT_EQ(game.opciones(), nullptr);

  // The human takes 8 with 7; the computer's card turns up in the new style.
  finger.cards({7, 8});
  finger.jugar();
  f.advance(200 + 1500 + 1000 + 200 + 300);
  ASSERT_EQ(game.partida().cartaspc2.size(), 2u);
  int played = 0;
  for (int n : {9, 16, 40})
    if (std::find(game.mano_vista(3).begin(), game.mano_vista(3).end(), game.carta(n)) == game.mano_vista(3).end())
      played = n;
  ASSERT_NE(played, 0);
  EXPECT_EQ(game.carta(played)->picture(), escoba::imagencara(played, 0));
}

}  // namespace
}  // namespace velmora::table

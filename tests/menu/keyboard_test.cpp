// The menus with the keyboard alone: Tab and the arrows move a visible focus
// over what a finger could press, Enter presses it, Esc goes back; at the
// table's exit dialog the keys are the dialog's.
#include "shell/window_keys.h"

#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

using platform::Key;

class KeyboardTest : public AppFixture {
 protected:
  void SetUp() override {
    arranca();
    keys = std::make_unique<WindowKeys>(
        h.stage, [this]() -> table::TableGame* {
          return app->pantallas.pantalla == 2 ? app->juego.partida.get() : nullptr;
        },
        nullptr, [this] { return app->pantallas.pantinstr ? app->pantallas.pantinstr->tutorial() : nullptr; });
  }
  void TearDown() override { keys.reset(); }

  void press(Key k, bool shift = false) {
    keys->key({k, true, false, shift});
    keys->key({k, false, false, shift});
    h.loop.advance(20);
  }
  std::string focused() const {
    const platform::DisplayObject* o = keys->focus().focused();
    return o ? o->name() : "";
  }
  // Tab until `name` has the focus; false when a whole round never reaches it.
  bool tab_to(const std::string& name) {
    for (std::size_t i = 0; i <= keys->focus().candidates().size() + 1; ++i) {
      if (focused() == name) return true;
      press(Key::tab);
    }
    return false;
  }

  std::unique_ptr<WindowKeys> keys;
};

TEST_F(KeyboardTest, TheFirstKeyShowsTheFocusTabGoesRoundAndShiftTabBack) {
  EXPECT_EQ(keys->focus().ring(), nullptr);
  const auto round = keys->focus().candidates();
  ASSERT_GE(round.size(), 3u);
  EXPECT_EQ(round.front()->name(), "jugar_btcorta") << "reading order starts at the top";
  press(Key::enter);  // shows where the focus is, presses nothing
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_EQ(focused(), "jugar_btcorta");
  ASSERT_NE(keys->focus().ring(), nullptr);
  EXPECT_EQ(keys->focus().ring()->parent(), round.front());
  for (std::size_t i = 1; i < round.size(); ++i) {
    press(Key::tab);
    EXPECT_EQ(focused(), round[i]->name());
  }
  press(Key::tab);
  EXPECT_EQ(focused(), round.front()->name()) << "Tab wraps round";
  press(Key::tab, true);
  EXPECT_EQ(focused(), round.back()->name()) << "Shift-Tab goes back";
}

TEST_F(KeyboardTest, ArrowsGoToTheNearestControlThatWay) {
  press(Key::down);
  const std::string top = focused();
  ASSERT_EQ(top, "jugar_btcorta");
  press(Key::up);
  EXPECT_EQ(focused(), top) << "nothing above the first";
  press(Key::down);
  const std::string below = focused();
  EXPECT_NE(below, top);
  const auto b = h.stage.find(below)->bounds_in(nullptr), t = h.stage.find(top)->bounds_in(nullptr);
  EXPECT_GT(b->y + b->height / 2, t->y + t->height / 2);
  press(Key::up);
  EXPECT_EQ(focused(), top);
}

TEST_F(KeyboardTest, ACoveringNoticeTakesTheKeysAndEscClosesIt) {
  ASSERT_TRUE(tab_to("jugar_multi"));
  press(Key::enter);
  ASSERT_TRUE(visible("nofacebook"));
  for (platform::DisplayObject* o : keys->focus().candidates()) {
    bool inside = false;
    for (const platform::DisplayObject* p = o; p; p = p->parent()) inside = inside || p->name() == "nofacebook";
    EXPECT_TRUE(inside) << o->name() << " is covered by the notice";
  }
  press(Key::escape);
  EXPECT_FALSE(visible("nofacebook"));
  EXPECT_TRUE(tab_to("jugar_btcorta"));
}

// In the lesson the arrows and Space touch its cards as at a table, and Esc
// is still its back button.
TEST_F(KeyboardTest, TheLessonTakesTheTurnsKeysAndEscLeavesIt) {
  ASSERT_TRUE(toca("instrucciones"));
  ASSERT_TRUE(toca("formajuego_bt"));
  tutorial::modojuego* leccion = app->pantallas.pantinstr->tutorial();
  ASSERT_NE(leccion, nullptr);
  for (int i = 0; i < 600 && !leccion->estado().espera_jugador(); ++i) h.loop.advance(100);
  ASSERT_EQ(leccion->estado().actual(), tutorial::paso::primera_captura);
  press(Key::up);
  press(Key::space);
  EXPECT_TRUE(leccion->estado().seleccionada(9)) << "the table's first card, taught at this step";
  EXPECT_TRUE(leccion->foco()->shown());
  press(Key::escape);
  EXPECT_EQ(app->pantallas.pantinstr->tutorial(), nullptr);
  EXPECT_TRUE(visible("fundamentos_bt"));
}

TEST_F(KeyboardTest, KeyboardAloneFromTheMenuToATableAndBack) {
  ASSERT_TRUE(tab_to("jugar_btcorta"));
  press(Key::enter);
  ASSERT_EQ(app->pantallas.pantalla, 4u);
  ASSERT_TRUE(tab_to("njug2"));
  press(Key::enter);
  EXPECT_EQ(app->juego.opciones.ajustes.numjugadores, 4u);
  ASSERT_TRUE(tab_to("comienza"));
  press(Key::enter);
  ASSERT_EQ(app->pantallas.pantalla, 2u);
  h.loop.advance(3000);
  // Esc is the table's: it opens the exit dialog, whose buttons then take the keys.
  press(Key::escape);
  table::TableGame* game = app->juego.partida.get();
  ASSERT_TRUE(game && game->dialogo());
  for (platform::DisplayObject* o : keys->focus().candidates()) EXPECT_TRUE(o->name() == "sibt" || o->name() == "nobt") << o->name();
  ASSERT_TRUE(tab_to("nobt"));
  press(Key::enter);
  EXPECT_EQ(game->dialogo(), nullptr) << "no: back to the game";
  EXPECT_EQ(app->pantallas.pantalla, 2u);
  press(Key::escape);
  ASSERT_TRUE(tab_to("sibt"));
  press(Key::enter);
  h.loop.advance(100);
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_TRUE(visible("jugar_btcorta"));
}

// A card chosen with the keys, then Esc: Enter and Space at the dialog are the
// dialog's, and the card stays in the hand.
TEST_F(KeyboardTest, KeysAtTheExitDialogNeverPlayTheCardBehindIt) {
  ASSERT_TRUE(tab_to("jugar_btcorta"));
  press(Key::enter);
  ASSERT_TRUE(tab_to("comienza"));
  press(Key::enter);
  table::TableGame* game = app->juego.partida.get();
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 200 && !game->touchable(); ++i) h.loop.advance(100);
  ASSERT_TRUE(game->touchable());
  press(Key::right);
  press(Key::space);  // the table's: the focused card is chosen
  const std::size_t in_hand = game->mano_vista(1).size();
  press(Key::escape);
  ASSERT_NE(game->dialogo(), nullptr);
  press(Key::enter);  // the first key shows the dialog's focus
  ASSERT_NE(game->dialogo(), nullptr);
  EXPECT_EQ(game->mano_vista(1).size(), in_hand);
  ASSERT_TRUE(tab_to("nobt"));
  press(Key::space);
  EXPECT_EQ(game->dialogo(), nullptr);
  ASSERT_EQ(app->juego.partida.get(), game);
  h.loop.advance(2000);
  EXPECT_EQ(game->mano_vista(1).size(), in_hand) << "a card was played from behind the dialog";
}

}  // namespace
}  // namespace velmora::shell::testing

// The lesson's keys are a table's: the arrows move the focus over the
// player's cards, Space touches the focused one, Enter presses JUGAR and R
// presses RENUNCIO, each only as far as the script lets a touch through.
// Esc is left to the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tests/tutorial/tutorial_fixture.h"

namespace velmora::tutorial {
namespace {

using platform::Key;

class LessonKeys : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    abre();
  }
  bool press(Key k) { return tutorial->key({k, true, false}); }
  // Moves the focus onto card `n` with the arrows and touches it with Space.
  void elige(int n) {
    const auto& mano = tutorial->estado().cartasj1();
    press(std::find(mano.begin(), mano.end(), n) != mano.end() ? Key::down : Key::up);
    for (int i = 0; i < 8; ++i) press(Key::left);
    for (int i = 0; i < 8 && tutorial->foco()->card() != tutorial->carta(n); ++i) press(Key::right);
    ASSERT_EQ(tutorial->foco()->card(), tutorial->carta(n)) << n;
    press(Key::space);
  }
  void elige(std::initializer_list<int> cartas) {
    for (int n : cartas) elige(n);
  }
};

TEST_F(LessonKeys, TheWholeLessonPlaysWithKeysAsWithTouches) {
  EXPECT_FALSE(press(Key::right)) << "the introduction waits for nobody";
  struct Paso {
    paso en;
    std::vector<int> cartas;
    Key boton;
  };
  const Paso pasos[] = {
      {paso::primera_captura, {24, 9, 12}, Key::enter},
      {paso::poner_carta, {1}, Key::enter},
      {paso::renuncio, {7, 18}, Key::r},
      {paso::ultima_captura, {35, 29, 1}, Key::enter},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(static_cast<int>(p.en));
    ASSERT_TRUE(espera(p.en));
    for (int n : p.cartas) elige(n);
    EXPECT_TRUE(tutorial->foco()->shown());
    EXPECT_TRUE(visible(p.boton == Key::r ? "renunciar_bt" : "jugar_bt"));
    press(p.boton);
    EXPECT_FALSE(visible("jugar_bt"));
    EXPECT_FALSE(visible("renunciar_bt"));
    EXPECT_FALSE(tutorial->foco()->shown()) << "the focus goes with the turn";
  }
  ASSERT_TRUE(espera(paso::final));
  EXPECT_TRUE(banner_visible(8));
  EXPECT_EQ(tutorial->estado().cartaspuestas(), std::vector<int>{32});
  EXPECT_EQ(lanzas, 5);
}

TEST_F(LessonKeys, KeysReachOnlyWhatTheStepAllows) {
  ASSERT_TRUE(espera(paso::primera_captura));
  elige(35);  // not taught at this step
  EXPECT_FALSE(tutorial->estado().seleccionada(35));
  EXPECT_FALSE(visible("jugar_bt"));
  press(Key::enter);
  EXPECT_EQ(tutorial->estado().cartasj1().size(), 3u) << "Enter plays nothing while JUGAR is hidden";
  elige(24);
  EXPECT_TRUE(tutorial->estado().seleccionada(24));
  press(Key::r);
  EXPECT_EQ(tutorial->estado().actual(), paso::primera_captura) << "no claim to make";
}

TEST_F(LessonKeys, EscIsLeftToTheBackButton) {
  ASSERT_TRUE(espera(paso::primera_captura));
  EXPECT_FALSE(press(Key::escape));
  EXPECT_FALSE(tutorial->cerrado());
  toca("volverbt");
  EXPECT_EQ(tutorial->foco(), nullptr);
  EXPECT_FALSE(tutorial->key({Key::space, true, false}));
}

}  // namespace
}  // namespace velmora::tutorial

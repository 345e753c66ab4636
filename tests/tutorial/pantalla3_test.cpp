// The rules menu: its five entries, its pages and the tutorial open on it,
// and what each back button closes.
#include "tutorial/pantalla3.h"

#include <gtest/gtest.h>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"

namespace velmora::tutorial {
namespace {

// Each test works on a headless stage with a virtual clock. The helper finds a control by name and
// touches the stage at its centre, so the menu is driven through the same touch path as on a
// device.
class Pantalla3 : public testing::Test {
 protected:
  // The main menu goes on the stage first so that the rules menu lies over it. A failed asset load
  // ends the setup here, and the test body then doesn't run.
  void SetUp() override {
    ASSERT_EQ(library.load_all(), std::vector<std::string>{});
    h.stage.add_child(menu_principal);
    menu = std::make_unique<pantalla3>(h.loop, library, [] {}, [this] { ++cerrados; });
    h.stage.add_child(menu->pantalla());
  }
  // The search starts at the object passed in, which matters for "volverbt": the menu, its pages
  // and the tutorial each have one. A missing control fails the test but returns only from this
  // helper, so the caller's next lines still run.
  void toca(platform::DisplayObject& en, std::string_view control) {
    platform::DisplayObject* o = en.find(control);
    ASSERT_NE(o, nullptr) << control;
    const auto b = o->bounds_in(nullptr);
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
    h.loop.run_ready();
  }

  platform::HeadlessStage h;
  platform::Library library{platform::Library::default_asset_root()};
  std::shared_ptr<platform::DisplayObject> menu_principal = std::make_shared<platform::DisplayObject>();
  // Declared after the loop and the library it is built with, so it is destroyed before them.
  std::unique_ptr<pantalla3> menu;
  int cerrados = 0;
};

TEST_F(Pantalla3, EachEntryOpensItsPageAndThePageBackReturnsToTheMenu) {
  const std::pair<std::string_view, std::string_view> entradas[] = {
      {"fundamentos_bt", kPantFund},
      {"puntuacion_bt", kPantSistPunt},
      {"unjugador_bt", kPantUnJug},
      {"multijugador_bt", kPantMultiJug},
  };
  for (const auto& [control, pagina] : entradas) {
    toca(*menu->pantalla(), control);
    ASSERT_NE(menu->pagina(), nullptr) << control;
    EXPECT_EQ(menu->nombre_pagina(), pagina);
    EXPECT_EQ(menu->pagina()->parent(), menu->pantalla().get());
    // Each page teaches with text of its own.
    auto* cuerpo = menu->pagina()->find_as<platform::TextField>("cuerpo");
    ASSERT_NE(cuerpo, nullptr);
    EXPECT_GT(cuerpo->text().size(), 400u);
    toca(*menu->pagina(), "volverbt");
    EXPECT_EQ(menu->pagina(), nullptr);
    EXPECT_EQ(menu->pantalla()->parent(), &h.stage);
  }
  // Closing a page is not closing the menu, so four visits leave the count at 0.
  EXPECT_EQ(cerrados, 0);
}

TEST_F(Pantalla3, APageOpensFromItsStartEveryTime) {
  toca(*menu->pantalla(), "fundamentos_bt");
  auto* cuerpo = menu->pagina()->find_as<platform::TextField>("cuerpo");
  // A copy, since the text of the field itself is changed next.
  const std::string texto = cuerpo->text();
  cuerpo->set_text("cambiado");
  cuerpo->set_visible(false);
  toca(*menu->pagina(), "volverbt");
  toca(*menu->pantalla(), "fundamentos_bt");
  // Looked up again because the earlier pointer belongs to the page that was closed.
  cuerpo = menu->pagina()->find_as<platform::TextField>("cuerpo");
  EXPECT_EQ(cuerpo->text(), texto);
  EXPECT_TRUE(cuerpo->visible());
}

TEST_F(Pantalla3, ClosingTheMenuClosesThePageOnIt) {
  toca(*menu->pantalla(), "puntuacion_bt");
  ASSERT_NE(menu->pagina(), nullptr);
  menu->volverfn();
  EXPECT_EQ(menu->pagina(), nullptr);
  EXPECT_EQ(menu->pantalla()->parent(), nullptr);
  EXPECT_EQ(cerrados, 1);
  // The main menu underneath is untouched.
  EXPECT_EQ(menu_principal->parent(), &h.stage);
}

TEST_F(Pantalla3, TheMenuBackButtonClosesIt) {
  toca(*menu->pantalla(), "volverbt");
  EXPECT_EQ(cerrados, 1);
  EXPECT_EQ(menu->pantalla()->parent(), nullptr);
}

TEST_F(Pantalla3, LeavingTheTutorialReturnsToTheRulesMenu) {
  toca(*menu->pantalla(), "formajuego_bt");
  ASSERT_NE(menu->tutorial(), nullptr);
  // The first banner comes after a pause of 1000 ms, so at 1500 ms it is showing.
  h.loop.advance(1500);
  EXPECT_TRUE(menu->tutorial()->banner(0)->visible());
  toca(*menu->tutorial()->pantalla(), "volverbt");
  EXPECT_EQ(menu->tutorial(), nullptr);
  EXPECT_EQ(cerrados, 0);
  EXPECT_EQ(menu->pantalla()->parent(), &h.stage);
  // The child count of a freshly created menu shows that the tutorial left nothing behind on this
  // one.
  EXPECT_EQ(menu->pantalla()->num_children(), library.create("pantalla3")->num_children());
  // A second visit starts again at step 0.
  toca(*menu->pantalla(), "formajuego_bt");
  ASSERT_NE(menu->tutorial(), nullptr);
  EXPECT_EQ(menu->tutorial()->estado().actual(), paso::introduccion);
  EXPECT_FALSE(menu->tutorial()->banner(0)->visible());
}

TEST_F(Pantalla3, TheOwnerMayDropTheMenuWhenItCloses) {
  // The closing callback drops the menu at once, here with the tutorial open
  // on it and its pauses pending.
  std::unique_ptr<pantalla3> libre;
  std::unique_ptr<pantalla3>* dueno = &libre;
  // The callback holds the address of the owning pointer, so the reset destroys the menu while its
  // own volverfn is still running.
  libre = std::make_unique<pantalla3>(h.loop, library, [] {}, [dueno] { dueno->reset(); });
  h.stage.add_child(libre->pantalla());
  toca(*libre->pantalla(), "formajuego_bt");
  // At 1200 ms the first banner is up and its 3000 ms reading pause is still running.
  h.loop.advance(1200);
  // This shared pointer keeps the screen alive after the menu is gone, so its parent can still be
  // checked.
  const auto pantalla = libre->pantalla();
  libre->volverfn();
  EXPECT_EQ(libre, nullptr);
  EXPECT_EQ(pantalla->parent(), nullptr);
  // Long enough for the pending pause to run out, had it survived the menu.
  h.loop.advance(10000);
  EXPECT_EQ(h.loop.frame_callback_count(), 0u);
}

}  // namespace
}  // namespace velmora::tutorial

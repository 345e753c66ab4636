#pragma once
// A tutorial on the headless stage with the shipped library: touches go
// through hit-testing at the cards' and buttons' stage positions, and the
// virtual clock is advanced by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "tutorial/modojuego.h"

namespace velmora::tutorial {

class TutorialFixture : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(library.load_all(), std::vector<std::string>{}); }

  void abre() {
    tutorial = std::make_unique<modojuego>(h.loop, library, [this] { ++lanzas; }, [this] { ++cerrados; });
    h.stage.add_child(tutorial->pantalla());
  }
  // Touches the middle of a card as it lies now.
  void toca_carta(int n) {
    const auto b = tutorial->carta(n)->clip().bounds_in(nullptr);
    ASSERT_TRUE(b);
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
  }
  void toca_cartas(std::initializer_list<int> cartas) {
    for (int n : cartas) toca_carta(n);
  }
  void toca(std::string_view control) {
    platform::DisplayObject* o = tutorial->pantalla()->find(control);
    ASSERT_NE(o, nullptr) << control;
    const auto b = o->bounds_in(nullptr);
    ASSERT_TRUE(b) << control;
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
  }
  bool visible(std::string_view control) const {
    platform::DisplayObject* o = tutorial->pantalla()->find(control);
    return o && o->visible();
  }
  bool banner_visible(int n) const { return tutorial->banner(n) && tutorial->banner(n)->visible(); }
  std::string texto_de(int banner) const {
    auto* t = tutorial->banner(banner)->find_as<platform::TextField>("texto");
    return t ? t->text() : std::string();
  }
  // Advances the clock in small steps until the step waits for the player,
  // or for the end until its banner has grown; false when that never comes.
  bool espera(paso p) {
    for (int i = 0; i < 600; ++i) {
      const leccion& l = tutorial->estado();
      if (l.actual() == p && (p == paso::final ? final_mostrado() : l.espera_jugador())) return true;
      h.loop.advance(100);
    }
    return false;
  }
  bool final_mostrado() const {
    for (int n : {8, 9})
      if (banner_visible(n) && tutorial->banner(n)->scale_x() == 1.0) return true;
    return false;
  }

  platform::HeadlessStage h;
  platform::Library library{platform::Library::default_asset_root()};
  std::unique_ptr<modojuego> tutorial;
  int lanzas = 0;
  int cerrados = 0;
};

}  // namespace velmora::tutorial

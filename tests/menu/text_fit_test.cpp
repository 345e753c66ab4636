// The texts of the loader, the menu, its notices and the options screen
// measured with the app's real typeface: each stays on its lines and inside
// the box drawn for it, the wins count included at its largest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/text_field.h"
#include "tests/support/text_fit_fixture.h"

namespace velmora::shell::testing {
namespace {

using velmora::testing::textos;

class MenuTextFit : public velmora::testing::TextFitFixture {};

TEST_F(MenuTextFit, EveryTextStaysInsideItsBox) {
  struct Case {
    const char* entry;
    int max_lines;  // for wrapped texts
  };
  const Case cases[] = {{"cargando", 1}, {"pantalla1", 1}, {"pantopc", 1}, {"nofacebook", 3},
                        {"avisopuntos", 3}, {"avisologin", 3}, {"ios14pt", 3}};
  for (const Case& c : cases) {
    auto o = library.create(c.entry);
    ASSERT_NE(o, nullptr) << c.entry;
    h.stage.add_child(o);
    for (platform::TextField* t : textos(*o)) {
      if (t->text().empty()) continue;
      SCOPED_TRACE(std::string(c.entry) + ": " + t->text());
      EXPECT_LE(t->num_lines(), t->wrap() ? c.max_lines : 1);
      EXPECT_LE(ancho(*t), t->box_width());
    }
    o->remove_from_parent();
  }
}

// A label stays clear of the tick that the selected toggle draws at its right
// end, and of the rounded left edge of its art.
TEST_F(MenuTextFit, ToggleLabelsClearTheTickAndTheLeftEdge) {
  auto o = library.create("pantopc");
  h.stage.add_child(o);
  for (const char* toggle : {"njug1", "njug2", "facilbt", "dificilbt"}) {
    auto* on = o->find(toggle)->find("on");
    ASSERT_NE(on, nullptr) << toggle;
    for (platform::TextField* t : textos(*on)) {
      const double right = t->x() + (t->box_width() + ancho(*t)) / 2;
      const double left = t->x() + (t->box_width() - ancho(*t)) / 2;
      EXPECT_LE(right, 106) << toggle;
      EXPECT_GE(left, 6) << toggle;
    }
  }
}

TEST_F(MenuTextFit, TheLargestWinsCountFits) {
  auto o = library.create("pantopc");
  h.stage.add_child(o);
  auto* puntos = o->find("puntuacion")->find("puntos")->find_as<platform::TextField>("puntos");
  ASSERT_NE(puntos, nullptr);
  puntos->set_text("4294967295");
  EXPECT_EQ(puntos->num_lines(), 1);
  EXPECT_LE(ancho(*puntos), puntos->box_width());
}

}  // namespace
}  // namespace velmora::shell::testing

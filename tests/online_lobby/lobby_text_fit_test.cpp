// The lobby's texts measured with the app's real typeface, each at its
// longest: they stay on their lines and inside the box drawn for them.

#include "platform/display/text_field.h"
#include "tests/support/text_fit_fixture.h"

namespace velmora::online::testing {
namespace {

using velmora::testing::textos;

class LobbyTextFit : public velmora::testing::TextFitFixture {};

TEST_F(LobbyTextFit, EveryTextStaysInsideItsBox) {
  struct Longest {
    const char* field;
    const char* text;
  };
  struct Case {
    const char* entry;
    std::vector<Longest> longest;  // texts the screens write, at their longest
  };
  const Case cases[] = {
      {"pantalla2m", {{"estado", "SIN CONEXIÓN"}}},
      {"pantalla3m", {{"numuser", "1000 / 1000"}}},
      {"pantalla4m", {{"titulo", "GRUPO 2"}}},
      {"salon", {{"roomname", "Sala 100"}, {"numuser", "2 / 2"}, {"started", "PARTIDA EMPEZADA"}}},
      {"chatmcl1", {{"txt", "¿Alguien juega una partida?"}}},
  };
  for (const Case& c : cases) {
    auto o = pon(c.entry);
    ASSERT_NE(o, nullptr) << c.entry;
    for (const auto& l : c.longest)
      for (platform::TextField* t : textos(*o))
        if (t->name() == l.field) t->set_text(l.text);
    for (platform::TextField* t : textos(*o)) {
      if (t->text().empty()) continue;
      SCOPED_TRACE(std::string(c.entry) + ": " + t->text());
      EXPECT_EQ(t->num_lines(), 1);
      EXPECT_LE(ancho(*t), t->box_width());
    }
    o->remove_from_parent();
  }
}

}  // namespace
}  // namespace velmora::online::testing

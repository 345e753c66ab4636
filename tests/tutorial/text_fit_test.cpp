// The texts of the rules screens and the tutorial measured with the app's
// real typeface: every text stays inside the art drawn for it, with the
// texts the tutorial sets at run time included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/text_field.h"
#include "tests/support/text_fit_fixture.h"
#include "tutorial/leccion.h"

namespace velmora::tutorial {
namespace {

using velmora::testing::textos;

class TextFit : public velmora::testing::TextFitFixture {};

TEST_F(TextFit, PageTextsEndAboveTheBackButton) {
  for (const char* pagina : {"pantfund", "pantsistpunt", "pantunjug", "pantmultijug"}) {
    auto p = pon(pagina);
    auto* cuerpo = p->find_as<platform::TextField>("cuerpo");
    ASSERT_NE(cuerpo, nullptr) << pagina;
    const double boton = p->find("volverbt")->y();
    EXPECT_LT(fondo(*cuerpo), boton - 10) << pagina;
    EXPECT_LE(ancho(*cuerpo), cuerpo->box_width()) << pagina;
  }
}

TEST_F(TextFit, EveryButtonLabelIsOneLineInsideItsButton) {
  struct Boton {
    const char* pantalla;
    const char* nombre;
    double ancho;
  };
  const Boton botones[] = {
      {"pantalla3", "fundamentos_bt", 300}, {"pantalla3", "puntuacion_bt", 300},
      {"pantalla3", "formajuego_bt", 300},  {"pantalla3", "unjugador_bt", 300},
      {"pantalla3", "multijugador_bt", 300}, {"pantalla3", "volverbt", 90},
      {"pantfund", "volverbt", 90},          {"modojuego", "volverbt", 90},
      {"modojuego", "jugar_bt", 100},        {"modojuego", "renunciar_bt", 124},
  };
  for (const Boton& b : botones) {
    auto p = pon(b.pantalla);
    const std::vector<platform::TextField*> t = textos(*p->find(b.nombre));
    ASSERT_EQ(t.size(), 1u) << b.nombre;
    EXPECT_EQ(t[0]->num_lines(), 1) << b.nombre;
    // Room for the rounded ends of the art.
    EXPECT_LE(ancho(*t[0]), b.ancho - 12) << b.nombre;
  }
}

TEST_F(TextFit, BannerTextsStayOnTheirBoards) {
  // Half height of the board under the text, from the banner's centre.
  constexpr double kPequeno = 75, kGrande = 115;
  struct Cartel {
    int n;
    double mitad;
    std::vector<const char*> puestos;  // texts the tutorial sets, if any
  };
  const Cartel carteles[] = {
      {0, kGrande, {}},  {1, kPequeno, {kTexto1Inicial, kTexto1Listo}},
      {2, kPequeno, {}}, {3, kPequeno, {}},
      {4, kPequeno, {}}, {6, kPequeno, {kTexto6Inicial, kTexto6Listo}},
      {7, kPequeno, {}}, {8, kGrande, {}},
      {9, kGrande, {}},
  };
  auto p = pon("modojuego");
  for (const Cartel& c : carteles) {
    platform::DisplayObject* b = p->find("texto" + std::to_string(c.n));
    ASSERT_NE(b, nullptr) << c.n;
    const std::vector<platform::TextField*> t = textos(*b);
    ASSERT_EQ(t.size(), 1u) << c.n;
    std::vector<std::string> todos;
    for (const char* s : c.puestos) todos.push_back(s);
    if (todos.empty()) todos.push_back(t[0]->text());
    for (const std::string& s : todos) {
      t[0]->set_text(s);
      EXPECT_FALSE(s.empty()) << c.n;
      EXPECT_LE(ancho(*t[0]), t[0]->box_width()) << c.n << ": " << s;
      EXPECT_LE(fondo(*t[0]), c.mitad - 8) << c.n << ": " << s;
    }
  }
}

}  // namespace
}  // namespace velmora::tutorial

// The menu's online button: signed out, the notice; signed in, the options
// screen in its online form (two seats, nothing else to choose), whose start
// button opens the connection screen on a fresh client.

#include "tests/support/online_app_fixture.h"

namespace velmora::shell::testing {
namespace {

class OnlineEntry : public OnlineAppFixture {
 protected:
  void SetUp() override { arranca_online(); }
};

TEST_F(OnlineEntry, SignedOutOnlyTheNoticeShows) {
  ASSERT_TRUE(toca("jugar_multi"));
  EXPECT_TRUE(visible("nofacebook"));
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_TRUE(clients.empty());
}

// Drawn at 70 % about the middle, its veil still over the whole menu: a tap
// anywhere, a corner too, reaches the notice and takes it away, and the
// online button under it is out of reach meanwhile; one notice at a time.
TEST_F(OnlineEntry, TheSignInNoticeIsDrawnAt70PercentAndATapAnywhereClosesIt) {
  for (const platform::Point corner : {platform::Point{2, 2}, platform::Point{498, 698}, platform::Point{250, 350}}) {
    ASSERT_TRUE(toca("jugar_multi"));
    auto* aviso = h.stage.find("nofacebook");
    ASSERT_NE(aviso, nullptr);
    EXPECT_DOUBLE_EQ(aviso->scale_x(), 0.7);
    const auto caja = aviso->find("cerrarbt")->bounds_in(nullptr);
    ASSERT_TRUE(caja);
    EXPECT_NEAR(caja->width, 204 * 0.7, 0.5);
    EXPECT_NEAR(caja->x + caja->width / 2, 250, 2);  // still in the middle
    EXPECT_FALSE(::velmora::testing::reachable(h.stage, h.stage.find("jugar_multi")));
    EXPECT_FALSE(toca("jugar_multi"));
    int avisos = 0;
    for (const auto& c : h.stage.children()) avisos += c->name() == "nofacebook";
    EXPECT_EQ(avisos, 1);
    ASSERT_TRUE(::velmora::testing::tap_at_reaches(h.stage, corner, *aviso));
    h.stage.touch(corner.x, corner.y);
    h.loop.advance(20);
    EXPECT_EQ(h.stage.find("nofacebook"), nullptr);
  }
}

TEST_F(OnlineEntry, SignedInTheOnlineOptionsLeadToTheConnectionScreen) {
  conecta_google("1184467", "Ana");
  app->juego.opciones.ajustes.numjugadores = 4;
  ASSERT_TRUE(toca("jugar_multi"));
  ASSERT_EQ(app->pantallas.pantalla, 4u);
  EXPECT_EQ(app->juego.opciones.ajustes.numjugadores, 2u);
  for (const char* fijo : {"njug1", "njug2", "facilbt", "dificilbt"}) {
    SCOPED_TRACE(fijo);
    EXPECT_DOUBLE_EQ(h.stage.find(fijo)->opacity(), 0.4);
    toca(fijo);
  }
  EXPECT_EQ(app->juego.opciones.ajustes.numjugadores, 2u);
  EXPECT_TRUE(seleccionado("njug1"));
  EXPECT_FALSE(seleccionado("njug2"));

  ASSERT_TRUE(toca("comienza"));
  EXPECT_EQ(app->pantallas.pantalla, 5u);
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_TRUE(clients[0]->connected());
  ASSERT_TRUE(toca("salir_bt"));
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_TRUE(visible("jugar_multi"));
}

// Reached from online play the screen is of the online kind: its wins count
// is the online one, and no later change brings back a seat or strength choice.
TEST_F(OnlineEntry, TheOnlineOptionsShowTheOnlineKindWhateverIsChanged) {
  conecta_google("1184467", "Ana");
  for (const auto& [key, n] : {std::pair{"ganadasind2jfacil", 1}, {"ganadasind2j", 2}, {"ganadasmult", 5}})
    app->memoria()->memoria().write(key, std::int64_t{n});
  app->memoria()->memoria().flush();
  ASSERT_TRUE(toca("jugar_multi"));
  ASSERT_NE(opciones(), nullptr);
  for (const char* control : {"", "baraja1", "soundbt", "baraja3", "facilbt", "njug2"}) {
    SCOPED_TRACE(control);
    if (*control) toca(control);
    EXPECT_EQ(app->juego.opciones.ajustes.dificultad, escoba::modo::multi);
    EXPECT_EQ(opciones()->puntos(), "5");
    EXPECT_TRUE(seleccionado("njug1"));
    for (const char* off : {"njug2", "facilbt", "dificilbt"}) EXPECT_FALSE(seleccionado(off)) << off;
  }
  // The single-player options afterwards are of a single-player kind again.
  ASSERT_TRUE(toca("menubt"));
  ASSERT_TRUE(toca("jugar_btcorta"));
  EXPECT_EQ(app->juego.opciones.ajustes.dificultad, escoba::modo::facil);
  EXPECT_EQ(opciones()->puntos(), "1");
}

}  // namespace
}  // namespace velmora::shell::testing

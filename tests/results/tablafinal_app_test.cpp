// The whole app on the headless stage: a decided single-player game's
// end-of-game button opens the result screen over the table, the result
// sound plays for a win only, and the screen's menu button leads back to
// the menu with the table gone.
#include "platform/http/scripted_http_client.h"
#include "table/scripted_player.h"
#include "shell/window_keys.h"
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

class TablaFinalAppTest : public AppFixture {
 protected:
  // Plays a 2-seat game with a scripted finger until the result screen shows.
  bool juega_hasta_resultado(std::uint64_t semilla) {
    if (!toca("jugar_btcorta") || !toca("comienza")) return false;
    escoba::seeded_random finger(semilla);
    table::ScriptedPlayer player(h.stage, *app->juego.partida, finger);
    for (int i = 0; i < 200000 && !app->pantallas.tablafinal; ++i) {
      h.loop.advance(20);
      if (!app->pantallas.tablafinal && app->juego.partida) player.act();
    }
    return app->pantallas.tablafinal != nullptr;
  }
};

TEST_F(TablaFinalAppTest, ResultScreenAfterTheGameWithItsSoundForAWinOnly) {
  arranca();
  bool vio_victoria = false, vio_derrota = false;
  for (std::uint64_t semilla = 3; semilla < 12 && !(vio_victoria && vio_derrota); ++semilla) {
    const int antes = cuenta("resultado");
    ASSERT_TRUE(juega_hasta_resultado(semilla)) << semilla;
    const bool gano = app->juego.partida->partida().hasganado;
    (gano ? vio_victoria : vio_derrota) = true;
    EXPECT_EQ(cuenta("resultado") - antes, gano ? 1 : 0) << semilla;
    EXPECT_EQ(app->pantallas.pantalla, 2u);
    EXPECT_TRUE(visible("tipopartida1"));
    EXPECT_TRUE(visible("loginfb"));  // not signed in: the prompt
    EXPECT_FALSE(visible("recordbt"));
    ASSERT_TRUE(toca("menubt"));
    EXPECT_EQ(app->pantallas.pantalla, 1u);
    EXPECT_EQ(app->pantallas.tablafinal, nullptr);
    EXPECT_EQ(app->juego.partida, nullptr);
    EXPECT_FALSE(visible("tipopartida1"));
  }
  EXPECT_TRUE(vio_victoria && vio_derrota) << "pick seeds with a won and a lost game";
}

TEST_F(TablaFinalAppTest, NoResultSoundWithSoundOff) {
  arranca();
  app->juego.opciones.musica = false;
  for (std::uint64_t semilla = 3; semilla < 12; ++semilla) {
    ASSERT_TRUE(juega_hasta_resultado(semilla));
    const bool gano = app->juego.partida->partida().hasganado;
    ASSERT_TRUE(toca("menubt"));
    if (gano) break;
  }
  EXPECT_EQ(cuenta("resultado"), 0);
}

TEST_F(TablaFinalAppTest, SignedInTheRankingsOpenOverTheTableAndGoBackToTheResult) {
  arranca();
  google.handlers.signed_in(platform::GoogleUser{"g1", "Ana", "ana@example.com", ""});
  ASSERT_TRUE(juega_hasta_resultado(3));
  EXPECT_FALSE(visible("loginfb"));
  ASSERT_TRUE(toca("recordbt"));
  EXPECT_TRUE(visible("ganadasfacil"));
  EXPECT_FALSE(toca("menubt"));  // covered by the rankings
  ASSERT_TRUE(toca("volverbt"));
  EXPECT_FALSE(visible("ganadasfacil"));
  ASSERT_TRUE(toca("menubt"));
  EXPECT_EQ(app->pantallas.pantalla, 1u);
}

// A sign-in asked for from the result screen's prompt that fails is told,
// over the table, not under it.
TEST_F(TablaFinalAppTest, AFailedSignInFromTheResultScreenIsToldOverTheTable) {
  arranca();
  ASSERT_TRUE(juega_hasta_resultado(3));
  ASSERT_TRUE(toca("loginfb"));
  google.handlers.error(platform::ServiceError{-1, "no disponible"});
  EXPECT_TRUE(::velmora::testing::reachable(h.stage, h.stage.find("avisologin")));
  ASSERT_TRUE(toca("avisologin"));
  EXPECT_TRUE(::velmora::testing::reachable(h.stage, h.stage.find("loginfb")));
}

// A signed-in win with the network down: the no-internet notice is on top
// of the table and its result screen, where a finger reaches it.
TEST_F(TablaFinalAppTest, AWinWithTheNetworkDownShowsTheNoticeOnTopOfTheTable) {
  platform::ScriptedHttpClient red(h.loop);
  http = &red;
  arranca();
  google.handlers.signed_in(platform::GoogleUser{"g1", "Ana", "ana@example.com", ""});
  for (std::uint64_t semilla = 3; semilla < 12; ++semilla) {
    ASSERT_TRUE(juega_hasta_resultado(semilla));
    if (app->juego.partida->partida().hasganado) break;
    ASSERT_TRUE(toca("menubt"));
  }
  ASSERT_TRUE(app->juego.partida->partida().hasganado);
  for (bool failed = true; failed;) {
    failed = false;
    for (const auto& r : std::vector<platform::HttpRequest>(red.requests()))
      failed = red.fail(r.url, {7, "Failed to connect"}) || failed;
    h.loop.advance(20);
  }
  auto* aviso = h.stage.find("nointernet");
  ASSERT_NE(aviso, nullptr);
  EXPECT_TRUE(::velmora::testing::reachable(h.stage, aviso));
  EXPECT_EQ(h.stage.children().back().get(), aviso);  // over the table and all
  ASSERT_TRUE(toca("nointernet"));
  EXPECT_FALSE(visible("nointernet"));
  // Esc takes the next one away as the touch did, and opens nothing behind it.
  WindowKeys keys(h.stage, [this] { return app->juego.partida.get(); });
  app->errorcarga();
  ASSERT_TRUE(::velmora::testing::reachable(h.stage, h.stage.find("nointernet")));
  keys.key({platform::Key::escape, true, false});
  keys.key({platform::Key::escape, false, false});
  h.loop.advance(20);
  EXPECT_FALSE(visible("nointernet"));
  EXPECT_EQ(app->juego.partida->dialogo(), nullptr);
  EXPECT_TRUE(toca("menubt"));
  http = nullptr;
  app.reset();
}

}  // namespace
}  // namespace velmora::shell::testing

/*
 * Follows the saved counts of games started and won, from the zeros of a first run to a second
 * launch on the same data folder. Games are either abandoned through the exit dialog or played to
 * their end by a scripted player. A game counts as started before the deal and as won only at its
 * end. juega() begins at the menu and sale() returns there, so the two are called in turn.
 */
#include "table/autoplay.h"
#include "table/scripted_player.h"
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

class StatisticsTest : public AppFixture {
 protected:
  // Keep the size equal to the number of names: a spare element would be a null pointer, which
  // counts() cannot turn into a map key.
  const char* kKeys[10] = {"partidasjugadasind2j", "partidasjugadasind4j", "partidasjugadasind2jfacil",
                           "partidasjugadasind4jfacil", "partidasjugadasmult", "ganadasind2j", "ganadasind4j",
                           "ganadasind2jfacil", "ganadasind4jfacil", "ganadasmult"};
  std::map<std::string, std::uint32_t> counts() const {
    std::map<std::string, std::uint32_t> c;
    for (const char* k : kKeys) c[k] = store(k);
    return c;
  }
  // Menu, options with these taps, start.
  void juega(std::initializer_list<const char*> taps) {
    // A failed ASSERT leaves only this helper, not the test that called it, so later failures may
    // just follow from the first.
    ASSERT_TRUE(toca("jugar_btcorta"));
    for (const char* t : taps) ASSERT_TRUE(toca(t)) << t;
    ASSERT_TRUE(toca("comienza"));
    ASSERT_EQ(app->pantallas.pantalla, 2u);
    ASSERT_NE(app->juego.partida, nullptr);
  }
  // Leaves the table through the exit dialog.
  void sale() {
    h.loop.advance(3000);
    ASSERT_TRUE(toca("homebt"));
    ASSERT_TRUE(toca("sibt"));
    h.loop.advance(20);
    ASSERT_EQ(app->pantallas.pantalla, 1u);
  }
};

TEST_F(StatisticsTest, AFirstRunFindsEveryDefault) {
  arranca();
  for (const auto& [key, n] : counts()) EXPECT_EQ(n, 0u) << key;
  EXPECT_TRUE(app->memoria()->recuerdofb());
  EXPECT_EQ(app->memoria()->idApple(), "");
}

TEST_F(StatisticsTest, AGameStartedFromTheOptionsScreenCountsForItsKindOnly) {
  struct Case {
    std::initializer_list<const char*> taps;  // from the defaults: 2 seats, easy
    const char* started;
  };
  // The order matters, as each row starts from the choices of the row before: 2 seats easy, 2
  // hard, 4 easy, then 4 hard with one tap.
  const Case cases[] = {
      {{}, "partidasjugadasind2jfacil"},
      {{"dificilbt"}, "partidasjugadasind2j"},
      {{"njug2", "facilbt"}, "partidasjugadasind4jfacil"},
      {{"dificilbt"}, "partidasjugadasind4j"},  // the options stay as last chosen
  };
  arranca();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started);
    // A copy of all ten counters with one raised: comparing whole maps also shows that no other
    // counter moved.
    std::map<std::string, std::uint32_t> expected = counts();
    ++expected[c.started];
    juega(c.taps);
    EXPECT_EQ(counts(), expected);  // counted before the deal
    EXPECT_FALSE(suena_fondo());    // no music at a table
    sale();
    EXPECT_EQ(counts(), expected);  // abandoned: started, not won
    EXPECT_TRUE(suena_fondo());
  }
}

TEST_F(StatisticsTest, CountsSurviveARestartAndAreShownForTheirKind) {
  arranca();
  juega({"dificilbt"});
  sale();
  juega({"facilbt"});
  sale();
  // The mode comes first and the strength second: facil stands for two seats, dificil for hard
  // play, so ganadasind2j goes up.
  app->memoria()->count_won("facil", "dificil");  // as the end of a won game does
  reinicia();
  EXPECT_EQ(store("partidasjugadasind2j"), 1u);
  EXPECT_EQ(store("partidasjugadasind2jfacil"), 1u);
  EXPECT_EQ(store("ganadasind2j"), 1u);
  ASSERT_TRUE(toca("jugar_btcorta"));
  EXPECT_EQ(opciones()->puntos(), "0");  // easy is the default again
  ASSERT_TRUE(toca("dificilbt"));
  EXPECT_EQ(opciones()->puntos(), "1");
  // The strength stays hard, so this reads the four-seat hard count, which is still 0.
  ASSERT_TRUE(toca("njug2"));
  EXPECT_EQ(opciones()->puntos(), "0");
}

TEST_F(StatisticsTest, WholeGamesFromTheOptionsScreenCountTheirWinsAtTheEnd) {
  arranca();
  escoba::seeded_random finger(11);
  int won = 0;
  const int games = 4;
  for (int game = 1; game <= games; ++game) {
    table::AutoplayGame g{h, library, app->juego.opciones, azar, finger, nullptr, game, {}, {}, {}};
    // autoplay() supplies the two callbacks and the app starts the game itself, through the
    // options screen, so that the app's own counting is what gets tested.
    g.start = [this](std::function<void(table::TableGame&)> before, std::function<void()> at_end) -> table::TableGame& {
      app->cargaopciones();
      return app->comienza_partida({std::move(before), std::move(at_end)});
    };
    const table::AutoplayReport r = table::autoplay(g);
    ASSERT_TRUE(r.finished);
    won += r.mensaje == "ENHORABUENA. HAS GANADO!!";
    // One game starts per round, so the started count equals the round number. If the first game
    // is lost, the counts after it are 1 and 0.
    EXPECT_EQ(store("partidasjugadasind2jfacil"), static_cast<std::uint32_t>(game));
    EXPECT_EQ(store("ganadasind2jfacil"), static_cast<std::uint32_t>(won));
  }
  // Both results are needed: with every game lost, a win counter that never moved would pass, and
  // with every game won, one raised at each end would.
  EXPECT_GT(won, 0) << "pick seeds with a won game";
  EXPECT_LT(won, games) << "pick seeds with a lost game";
}

TEST_F(StatisticsTest, TheEndOfGameButtonLeadsThroughTheResultScreenBackToTheMenu) {
  arranca();
  juega({});
  escoba::seeded_random finger(3);
  table::ScriptedPlayer player(h.stage, *app->juego.partida, finger);
  // The limit keeps a game that never ends from hanging the test; the check for menubt then fails.
  for (int i = 0; i < 200000 && !app->pantallas.tablafinal; ++i) {
    h.loop.advance(20);
    // Tested again after the clock has moved, since that step may have ended the game and the
    // player must not act on a finished table.
    if (app->pantallas.pantalla == 2 && app->juego.partida && !app->pantallas.tablafinal) player.act();
  }
  ASSERT_TRUE(visible("menubt"));
  EXPECT_EQ(app->pantallas.pantalla, 2u);
  ASSERT_TRUE(toca("menubt"));
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_TRUE(visible("jugar_btcorta"));
  EXPECT_TRUE(suena_fondo());
  h.loop.advance(20);
  EXPECT_EQ(app->juego.partida, nullptr);
}

}  // namespace
}  // namespace velmora::shell::testing

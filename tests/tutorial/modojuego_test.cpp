// The tutorial screen on the virtual clock: the script from the introduction
// to the end through real touches, its edge cases, and the back button at
// any moment.
#include "tutorial/modojuego.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "table/card_geometry.h"
#include "tests/tutorial/tutorial_fixture.h"

namespace velmora::tutorial {
namespace {

using Mesa = std::vector<int>;

class Modojuego : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    abre();
  }
  // Plays the script as taught up to the start of step `p`.
  void hasta(paso p) {
    const std::vector<std::pair<paso, std::function<void()>>> guion = {
        {paso::primera_captura, [&] { toca_cartas({24, 9, 12}), toca("jugar_bt"); }},
        {paso::poner_carta, [&] { toca_carta(1), toca("jugar_bt"); }},
        {paso::renuncio, [&] { toca_cartas({7, 18}), toca("renunciar_bt"); }},
        {paso::ultima_captura, [] {}},
    };
    for (const auto& [en, jugada] : guion) {
      ASSERT_TRUE(espera(en)) << static_cast<int>(en);
      if (en == p) return;
      jugada();
    }
  }
  std::vector<int> estrellas() const {
    std::vector<int> con;
    for (int n = 1; n <= 40; ++n)
      if (tutorial->estrella_de(n)) con.push_back(n);
    return con;
  }
  std::vector<int> banners_visibles() const {
    std::vector<int> v;
    for (int n = 0; n < 10; ++n)
      if (banner_visible(n)) v.push_back(n);
    return v;
  }
};

TEST_F(Modojuego, TheScriptRunsFromStepZeroToSeven) {
  // The fixed deal, faces always in the default deck style.
  for (int n : {1, 24, 35, 9, 12, 29, 32}) EXPECT_EQ(tutorial->carta(n)->picture(), n + 100) << n;
  for (int n : {7, 18, 19}) EXPECT_EQ(tutorial->carta(n)->picture(), 141) << n;
  EXPECT_EQ(tutorial->carta(19)->placement(), table::hand_slot(3, 2));
  EXPECT_TRUE(banners_visibles().empty());
  h.loop.advance(1300);
  EXPECT_EQ(banners_visibles(), std::vector<int>{0});

  struct Paso {
    paso en;
    std::vector<int> banners;
    std::vector<int> estrellas;
    Mesa mesa;
    std::function<void()> juega;
  };
  const Paso pasos[] = {
      {paso::primera_captura, {1}, {9, 12, 24}, {9, 12, 29, 32}, [&] { toca_cartas({24, 9, 12}); }},
      {paso::poner_carta, {4}, {1}, {29, 32, 7}, [&] { toca_carta(1); }},
      {paso::renuncio, {6}, {7, 18}, {29, 32, 7, 1, 18}, [&] { toca_cartas({7, 18}); }},
      {paso::ultima_captura, {7}, {}, {29, 32, 1}, [&] { toca_cartas({35, 29, 1}); }},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(static_cast<int>(p.en));
    ASSERT_TRUE(espera(p.en));
    EXPECT_EQ(banners_visibles(), p.banners);
    EXPECT_EQ(estrellas(), p.estrellas);
    EXPECT_EQ(tutorial->estado().cartaspuestas(), p.mesa);
    EXPECT_FALSE(visible("jugar_bt"));
    EXPECT_FALSE(visible("renunciar_bt"));
    p.juega();
    EXPECT_TRUE(estrellas().empty());
    const bool renuncio = p.en == paso::renuncio;
    EXPECT_EQ(visible("jugar_bt"), !renuncio);
    EXPECT_EQ(visible("renunciar_bt"), renuncio);
    toca(renuncio ? "renunciar_bt" : "jugar_bt");
    EXPECT_FALSE(visible("jugar_bt"));
    EXPECT_FALSE(visible("renunciar_bt"));
  }
  ASSERT_TRUE(espera(paso::final));
  EXPECT_EQ(banners_visibles(), std::vector<int>{8});
  EXPECT_EQ(tutorial->estado().cartaspuestas(), Mesa{32});
  // The computer keeps its unseen card, face down in its hand.
  EXPECT_EQ(tutorial->estado().cartaspc(), std::vector<int>{19});
  EXPECT_EQ(tutorial->carta(19)->picture(), 141);
  // Five cards were thrown: 4, seven, ace, 8, 5; captures go without sound.
  EXPECT_EQ(lanzas, 5);
  // After the end nothing more happens.
  h.loop.advance(20000);
  EXPECT_EQ(banners_visibles(), std::vector<int>{8});
}

TEST_F(Modojuego, CardsLandWhereTheTableSaysAndCapturesReachThePile) {
  hasta(paso::primera_captura);
  toca_cartas({24, 9, 12});
  toca("jugar_bt");
  h.loop.advance(200);
  EXPECT_EQ(tutorial->carta(24)->placement(), table::table_slot(table::TableLayout::two_columns, 4));
  EXPECT_EQ(tutorial->num_bordes(), 3u);
  // 1500 ms wait, then the pile flights; 400 ms later the 400 ms re-layout.
  h.loop.advance(1500 + 400 + 20 * 20 + 100);
  for (int n : {24, 9, 12}) {
    EXPECT_EQ(tutorial->carta(n)->placement(), table::pile_place(1)) << n;
    EXPECT_EQ(tutorial->carta(n)->picture(), table::kPileBackPicture) << n;
  }
  EXPECT_EQ(tutorial->num_bordes(), 0u);
  // The two cards left move up into the first row.
  EXPECT_EQ(tutorial->carta(29)->placement(), table::table_slot(table::TableLayout::two_columns, 0));
  EXPECT_EQ(tutorial->carta(32)->placement(), table::table_slot(table::TableLayout::two_columns, 1));
}

TEST_F(Modojuego, UnselectingAMarkedCardAtStepOneBringsBackItsStarAndText) {
  hasta(paso::primera_captura);
  EXPECT_EQ(texto_de(1), kTexto1Inicial);
  toca_cartas({24, 9, 12});
  EXPECT_EQ(texto_de(1), kTexto1Listo);
  EXPECT_EQ(tutorial->num_bordes(), 3u);
  toca_carta(9);
  EXPECT_EQ(estrellas(), std::vector<int>{9});
  EXPECT_EQ(texto_de(1), kTexto1Inicial);
  EXPECT_EQ(tutorial->num_bordes(), 2u);
  EXPECT_TRUE(visible("jugar_bt"));
  toca_carta(24);
  EXPECT_EQ(estrellas(), (std::vector<int>{9, 24}));
  EXPECT_FALSE(visible("jugar_bt"));
  // Cards the step does not teach ignore touches.
  toca_carta(29);
  toca_carta(35);
  EXPECT_EQ(tutorial->num_bordes(), 1u);
}

TEST_F(Modojuego, RenuncioButtonShowsOnlyWhileBothMarkedCardsAreSelected) {
  hasta(paso::renuncio);
  struct Caso {
    std::vector<int> toques;
    bool boton;
    const char* texto;
  };
  const Caso casos[] = {
      {{7}, false, kTexto6Inicial},        {{18}, true, kTexto6Listo},
      {{35}, true, kTexto6Listo},          // the hand does not respond at this step
      {{7}, false, kTexto6Inicial},        {{7}, true, kTexto6Listo},
      {{32, 29}, true, kTexto6Listo},      // nor do the table cards not marked
  };
  for (const Caso& c : casos) {
    for (int n : c.toques) toca_carta(n);
    EXPECT_EQ(visible("renunciar_bt"), c.boton) << c.toques.front();
    EXPECT_FALSE(visible("jugar_bt"));
    EXPECT_EQ(texto_de(6), c.texto) << c.toques.front();
  }
  toca("renunciar_bt");
  EXPECT_FALSE(banner_visible(6));
  EXPECT_EQ(tutorial->num_bordes(), 2u);
  ASSERT_TRUE(espera(paso::ultima_captura));
  EXPECT_EQ(tutorial->estado().cartaspuestas(), (Mesa{29, 32, 1}));
  EXPECT_EQ(tutorial->carta(7)->placement(), table::pile_place(1));
}

TEST_F(Modojuego, PlayingTheFiveAloneAtStepSixEndsWithTheOtherBanner) {
  hasta(paso::ultima_captura);
  toca_carta(35);
  toca("jugar_bt");
  ASSERT_TRUE(espera(paso::final));
  EXPECT_TRUE(banner_visible(9));
  EXPECT_FALSE(banner_visible(8));
  EXPECT_EQ(tutorial->estado().cartaspuestas(), (Mesa{29, 32, 1, 35}));
}

// What happened to the banners, millisecond by millisecond, while the lesson
// is played as taught.
struct Suceso {
  char que;  // 's' shown, 'g' fully grown, 'h' hidden
  int banner;
  int ms;
};

class ModojuegoTimeline : public Modojuego {
 protected:
  // Plays the taught moves as soon as each step waits, recording banner
  // changes until the closing banner has grown.
  std::vector<Suceso> juega_y_anota() {
    std::vector<Suceso> s;
    std::vector<int> antes(10, 0);  // 0 hidden, 1 growing, 2 grown
    const std::vector<std::pair<paso, std::function<void()>>> jugadas = {
        {paso::primera_captura, [&] { toca_cartas({24, 9, 12}), toca("jugar_bt"); }},
        {paso::poner_carta, [&] { toca_carta(1), toca("jugar_bt"); }},
        {paso::renuncio, [&] { toca_cartas({7, 18}), toca("renunciar_bt"); }},
        {paso::ultima_captura, [&] { toca_cartas({35, 29, 1}), toca("jugar_bt"); }},
    };
    std::size_t siguiente = 0;
    for (int ms = 0; ms < 60000 && !final_mostrado(); ++ms) {
      for (int n = 0; n < 10; ++n) {
        const int ahora = !banner_visible(n) ? 0 : tutorial->banner(n)->scale_x() >= 1.0 ? 2 : 1;
        if (ahora != antes[n]) {
          if (antes[n] == 0) s.push_back({'s', n, ms});
          if (ahora == 2) s.push_back({'g', n, ms});
          if (ahora == 0) s.push_back({'h', n, ms});
        }
        antes[n] = ahora;
      }
      const leccion& l = tutorial->estado();
      if (siguiente < jugadas.size() && l.actual() == jugadas[siguiente].first && l.espera_jugador())
        jugadas[siguiente++].second();
      h.loop.advance(1);
    }
    return s;
  }
  static int momento(const std::vector<Suceso>& s, char que, int banner, int vez = 1) {
    for (const Suceso& e : s)
      if (e.que == que && e.banner == banner && --vez == 0) return e.ms;
    return -1;
  }
};

TEST_F(ModojuegoTimeline, BannersComeInTheScriptsOrderAndPauses) {
  const std::vector<Suceso> s = juega_y_anota();
  std::vector<int> mostrados;
  for (const Suceso& e : s)
    if (e.que == 's') mostrados.push_back(e.banner);
  // texto2 opens both computer moves; texto5 does not exist.
  EXPECT_EQ(mostrados, (std::vector<int>{0, 1, 2, 3, 4, 2, 6, 7, 8}));

  struct Pausa {
    const char* que;
    int desde, hasta, ms;
  };
  const Pausa pausas[] = {
      {"first banner after the screen opens", 0, momento(s, 's', 0), 1000},
      {"reading time of the introduction", momento(s, 'g', 0), momento(s, 'h', 0), 3000},
      {"step 1 after the introduction", momento(s, 'h', 0), momento(s, 's', 1), 1000},
      {"reading time of texto3", momento(s, 'g', 3), momento(s, 'h', 3), 3000},
      {"texto4 right after texto3", momento(s, 'h', 3), momento(s, 's', 4), 0},
      {"the computer moves after its banner", momento(s, 'g', 2), momento(s, 'h', 2), 1500},
      {"and again at step 4", momento(s, 'g', 2, 2), momento(s, 'h', 2, 2), 1500},
  };
  for (const Pausa& p : pausas) {
    ASSERT_GE(p.desde, 0) << p.que;
    ASSERT_GE(p.hasta, 0) << p.que;
    EXPECT_EQ(p.hasta - p.desde, p.ms) << p.que;
  }
  // A banner grows by a tenth a frame: nine displayed frames after it shows.
  const int crece = momento(s, 'g', 0) - momento(s, 's', 0);
  EXPECT_GE(crece, 9 * 16);
  EXPECT_LE(crece, 9 * 17 + 1);
  // The banners of the player's steps go when the player plays.
  for (int n : {1, 4, 6, 7}) EXPECT_GT(momento(s, 'h', n), momento(s, 'g', n)) << n;
  EXPECT_EQ(momento(s, 'h', 8), -1);
}

// Whole lessons played three ways, each to its closing banner.
TEST_F(Modojuego, EveryWayThroughTheLessonReachesItsEnd) {
  struct Camino {
    const char* nombre;
    std::vector<int> paso1;  // touched at step 1 before play
    std::vector<int> paso6;  // touched at step 6 before play
    int cierre;
    Mesa mesa_final;
  };
  const Camino caminos[] = {
      {"as taught", {24, 9, 12}, {35, 29, 1}, 8, {32}},
      {"the 5 alone at the end", {24, 9, 12}, {35}, 9, {29, 32, 1, 35}},
      // Here the 8 to claim lies under texto6: the banner lets the touch through.
      {"the 4 put down with only the 9", {24, 9}, {35}, 9, {9, 12, 29, 32, 24, 1, 35}},
  };
  for (const Camino& c : caminos) {
    SCOPED_TRACE(c.nombre);
    abre();
    ASSERT_TRUE(espera(paso::primera_captura));
    for (int n : c.paso1) toca_carta(n);
    toca("jugar_bt");
    ASSERT_TRUE(espera(paso::poner_carta));
    toca_carta(1);
    toca("jugar_bt");
    ASSERT_TRUE(espera(paso::renuncio));
    // The claim is the same wherever the cards lie.
    toca_cartas({7, 18});
    ASSERT_TRUE(visible("renunciar_bt"));
    toca("renunciar_bt");
    ASSERT_TRUE(espera(paso::ultima_captura));
    for (int n : c.paso6) toca_carta(n);
    toca("jugar_bt");
    ASSERT_TRUE(espera(paso::final));
    EXPECT_TRUE(banner_visible(c.cierre));
    EXPECT_FALSE(banner_visible(c.cierre == 8 ? 9 : 8));
    EXPECT_EQ(tutorial->estado().cartaspuestas(), c.mesa_final);
    // Every table card lies in its slot of the table as it is now.
    const Mesa& mesa = tutorial->estado().cartaspuestas();
    const int m = static_cast<int>(mesa.size());
    h.loop.advance(2000);
    for (int k = 0; k < m; ++k)
      EXPECT_EQ(tutorial->carta(mesa[k])->placement(), table::table_slot(table::layout_for_played(m), k)) << k;
    EXPECT_EQ(tutorial->carta(19)->picture(), 141);
  }
}

// Placement and visibility of everything on the screen.
std::vector<std::string> foto(const platform::DisplayObject& o) {
  std::vector<std::string> f;
  for (const auto& c : o.children()) {
    f.push_back(c->name() + " " + std::to_string(c->x()) + " " + std::to_string(c->y()) + " " +
                std::to_string(c->scale_x()) + " " + std::to_string(c->visible()));
  }
  return f;
}

TEST_F(Modojuego, BackWorksAtAnyMomentAndNothingFiresAfterwards) {
  struct Momento {
    const char* nombre;
    std::function<void()> llega;
  };
  const Momento momentos[] = {
      {"before the first banner", [&] { h.loop.advance(500); }},
      {"while a banner grows", [&] { h.loop.advance(1050); }},
      {"during the reading pause", [&] { h.loop.advance(2500); }},
      {"with a card in flight", [&] { hasta(paso::primera_captura), toca_cartas({24, 9, 12}), toca("jugar_bt"),
                                      h.loop.advance(100); }},
      {"while a capture waits", [&] { hasta(paso::primera_captura), toca_cartas({24, 9, 12}), toca("jugar_bt"),
                                      h.loop.advance(900); }},
      {"while captured cards fly", [&] { hasta(paso::primera_captura), toca_cartas({24, 9, 12}), toca("jugar_bt"),
                                         h.loop.advance(1800); }},
      {"during the computer's move", [&] { hasta(paso::poner_carta), toca_carta(1), toca("jugar_bt"),
                                           h.loop.advance(4100); }},
      {"while texto3 is read", [&] {
         hasta(paso::primera_captura), toca_cartas({24, 9, 12}), toca("jugar_bt"), h.loop.advance(10600);
         EXPECT_TRUE(banner_visible(3));
       }},
      {"while a claim waits", [&] { hasta(paso::renuncio), toca_cartas({7, 18}), toca("renunciar_bt"),
                                    h.loop.advance(700); }},
      {"while claimed cards fly", [&] { hasta(paso::renuncio), toca_cartas({7, 18}), toca("renunciar_bt"),
                                        h.loop.advance(1700); }},
      {"at the end", [&] { hasta(paso::ultima_captura), toca_carta(35), toca("jugar_bt"), espera(paso::final); }},
  };
  for (const Momento& m : momentos) {
    SCOPED_TRACE(m.nombre);
    abre();
    cerrados = 0;
    m.llega();
    const auto pantalla = tutorial->pantalla();
    toca("volverbt");
    EXPECT_EQ(cerrados, 1);
    EXPECT_TRUE(tutorial->cerrado());
    EXPECT_EQ(pantalla->parent(), nullptr);
    const auto antes = foto(*pantalla);
    const int lanzas_antes = lanzas;
    h.loop.advance(30000);
    EXPECT_EQ(foto(*pantalla), antes);
    EXPECT_EQ(lanzas, lanzas_antes);
    EXPECT_EQ(h.loop.frame_callback_count(), 0u);
  }
}

}  // namespace
}  // namespace velmora::tutorial

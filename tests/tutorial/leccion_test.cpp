// The lesson's decisions without a screen: the whole script, the selection
// rules of its banners and buttons, and the unexpected moves.
#include "tutorial/leccion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rules/posibilidades.h"

namespace velmora::tutorial {
namespace {

// Plays the script up to the start of `hasta`, the way the screen drives it.
void avanza(leccion& l, paso hasta) {
  l.primerajugada();
  auto jugador = [&l](std::initializer_list<int> cartas) {
    l.abre_paso();
    for (int c : cartas) l.seleccionac(c);
    l.tirarc();
    l.retira(l.compruebajugada());
  };
  auto pc = [&l] {
    l.juegapc();
    l.compruebajugada();
  };
  const std::vector<std::function<void()>> pasos = {
      [&] { jugador({24, 9, 12}); }, [&] { pc(); }, [&] { jugador({1}); }, [&] { pc(); },
      [&] {
        l.abre_paso();
        l.seleccionac(7);
        l.seleccionac(18);
        l.retira(l.renunciarc());
      }};
  for (const auto& p : pasos) {
    if (l.actual() == hasta) return;
    p();
    if (l.actual() != paso::renuncio && l.actual() != paso::ultima_captura) l.comienzabaza1();
  }
}

TEST(Leccion, TheScriptRunsFromTheIntroductionToTheEnd) {
  leccion l;
  EXPECT_EQ(l.actual(), paso::introduccion);
  EXPECT_EQ(l.cartaspuestas(), (std::vector<int>{9, 12, 29, 32}));
  // The computer's unseen third card is not the 9 lying on the table.
  EXPECT_EQ(l.cartaspc(), (std::vector<int>{7, 18, 19}));

  avanza(l, paso::pc_descarta);
  EXPECT_EQ(l.actual(), paso::pc_descarta);
  EXPECT_EQ(l.cartaspuestas(), (std::vector<int>{29, 32}));
  EXPECT_EQ(l.turno(), 3);

  avanza(l = leccion(), paso::renuncio);
  EXPECT_EQ(l.actual(), paso::renuncio);
  EXPECT_EQ(l.cartaspuestas(), (std::vector<int>{29, 32, 7, 1, 18}));
  EXPECT_EQ(l.vez(), 3);
  EXPECT_TRUE(l.renunciable());

  avanza(l = leccion(), paso::final);
  EXPECT_EQ(l.actual(), paso::ultima_captura);
  EXPECT_EQ(l.cartaspuestas(), (std::vector<int>{29, 32, 1}));
  l.abre_paso();
  for (int c : {29, 1, 35}) EXPECT_TRUE(l.seleccionac(c).aceptado);
  const auto t = l.tirarc();
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->suma15);
  EXPECT_EQ(l.compruebajugada(), (std::vector<int>{35, 1, 29}));
  l.retira({35, 1, 29});
  EXPECT_EQ(l.comienzabaza1(), paso::final);
  EXPECT_EQ(l.cartaspuestas(), (std::vector<int>{32}));
  EXPECT_EQ(l.cartaspc(), (std::vector<int>{19}));
  EXPECT_EQ(l.comienzabaza1(), std::nullopt);
}

// Every capture open to `mano` on `mesa`, by the game's own search: the hand
// card first, then the table cards in table order.
std::set<std::vector<int>> capturas(const std::vector<int>& mano, const std::vector<int>& mesa) {
  escoba::mano_cartas m;
  escoba::lista_cartas t;
  for (int c : mano) m.push_back(escoba::cartas(c));
  for (int c : mesa) t.push_back(escoba::cartas(c));
  escoba::combinaciones combis;
  escoba::calculaposibilidades(t, combis);
  std::vector<escoba::posibles> posibilidades;
  escoba::rellenaposibilidades(m, t, combis, posibilidades);
  std::set<std::vector<int>> out;
  for (const escoba::posibles& p : posibilidades) {
    std::vector<int> c;
    for (int k = 0; k <= p.numcartas; ++k) c.push_back(p.cartaspos[k].valortotal);
    std::sort(c.begin() + 1, c.end(), [&](int a, int b) {
      return std::find(mesa.begin(), mesa.end(), a) < std::find(mesa.begin(), mesa.end(), b);
    });
    out.insert(c);
  }
  return out;
}

// What the banners tell the player must hold for the real rules: checked
// with the game's capture search at the moment of each move.
TEST(Leccion, TheLessonTellsTheTruthAboutEveryMove) {
  leccion inicio;
  std::vector<int> todas = inicio.cartasj1();
  todas.insert(todas.end(), inicio.cartaspc().begin(), inicio.cartaspc().end());
  todas.insert(todas.end(), inicio.cartaspuestas().begin(), inicio.cartaspuestas().end());
  // One physical card lies in one place only.
  EXPECT_EQ(std::set<int>(todas.begin(), todas.end()).size(), todas.size());

  using Capturas = std::set<std::vector<int>>;
  struct Momento {
    paso en;
    bool del_pc;      // whose hand is searched
    Capturas abiertas;
  };
  const Momento momentos[] = {
      // The 4 with either 9 and either 2; the lesson marks the first pair.
      {paso::primera_captura, false, {{24, 9, 12}, {24, 9, 32}, {24, 12, 29}, {24, 29, 32}}},
      // "no podía sumar 15": none of the computer's three cards captures.
      {paso::pc_descarta, true, {}},
      // "tú tampoco puedes sumar 15": neither the ace nor the 5.
      {paso::poner_carta, false, {}},
      // The 8 could take the seven of coins, and nothing else could.
      {paso::pc_falla, true, {{18, 7}}},
      // The 5 takes the 9 and the ace, leaving the 2.
      {paso::ultima_captura, false, {{35, 29, 1}}},
  };
  for (const Momento& m : momentos) {
    leccion l;
    avanza(l, m.en);
    ASSERT_EQ(l.actual(), m.en);
    const std::vector<int>& mano = m.del_pc ? l.cartaspc() : l.cartasj1();
    EXPECT_EQ(capturas(mano, l.cartaspuestas()), m.abiertas) << static_cast<int>(m.en);
  }
}

TEST(Leccion, OnlyTheStepsCardsRespondAndCarryStars) {
  struct Caso {
    paso en;
    std::vector<int> marcadas;
    std::vector<int> tocables;
    std::vector<int> quietas;
  };
  const Caso casos[] = {
      {paso::primera_captura, {24, 9, 12}, {24, 9, 12}, {1, 35, 29, 32, 7}},
      {paso::poner_carta, {1}, {1}, {35, 29, 32, 7}},
      {paso::renuncio, {7, 18}, {7, 18}, {35, 29, 32, 1}},
      {paso::ultima_captura, {}, {29, 32, 1, 35}, {19}},
  };
  for (const Caso& c : casos) {
    leccion l;
    avanza(l, c.en);
    ASSERT_EQ(l.actual(), c.en);
    l.abre_paso();
    EXPECT_EQ(l.marcadas(), c.marcadas) << static_cast<int>(c.en);
    for (int n : c.marcadas) EXPECT_TRUE(l.con_estrella(n)) << n;
    for (int n : c.tocables) EXPECT_TRUE(l.tocable(n)) << n;
    for (int n : c.quietas) {
      EXPECT_FALSE(l.tocable(n)) << n;
      EXPECT_FALSE(l.seleccionac(n).aceptado) << n;
    }
  }
}

TEST(Leccion, FirstCaptureTextAndStarsFollowTheSelection) {
  leccion l;
  avanza(l, paso::primera_captura);
  l.abre_paso();
  EXPECT_STREQ(l.texto_banner(), kTexto1Inicial);
  l.seleccionac(24);
  l.seleccionac(9);
  EXPECT_FALSE(l.con_estrella(24));
  EXPECT_STREQ(l.texto_banner(), kTexto1Inicial);
  l.seleccionac(12);
  EXPECT_STREQ(l.texto_banner(), kTexto1Listo);
  EXPECT_TRUE(l.muestra_jugar());
  // Unselecting one marked card brings its star and the first text back.
  const toque t = l.seleccionac(9);
  EXPECT_FALSE(t.seleccionada);
  EXPECT_TRUE(l.con_estrella(9));
  EXPECT_STREQ(l.texto_banner(), kTexto1Inicial);
  // Without the hand card there is nothing to play.
  l.seleccionac(24);
  EXPECT_FALSE(l.muestra_jugar());
  EXPECT_FALSE(l.muestra_renunciar());
}

TEST(Leccion, RenuncioButtonShowsOnlyForBothMarkedCards) {
  leccion l;
  avanza(l, paso::renuncio);
  l.abre_paso();
  EXPECT_STREQ(l.texto_banner(), kTexto6Inicial);
  struct Caso {
    std::vector<int> toques;
    bool renuncio;
    const char* texto;
  };
  const Caso casos[] = {
      {{}, false, kTexto6Inicial},
      {{7}, false, kTexto6Inicial},
      {{18}, false, kTexto6Inicial},
      {{7, 18}, true, kTexto6Listo},
      {{18, 7}, true, kTexto6Listo},
      {{7, 18, 7}, false, kTexto6Inicial},
      {{7, 18, 35}, true, kTexto6Listo},  // the hand is not touchable here
  };
  for (const Caso& c : casos) {
    leccion m = l;
    for (int n : c.toques) m.seleccionac(n);
    EXPECT_EQ(m.muestra_renunciar(), c.renuncio) << c.toques.size();
    EXPECT_FALSE(m.muestra_jugar());
    EXPECT_STREQ(m.texto_banner(), c.texto);
  }
  l.seleccionac(7);
  l.seleccionac(18);
  EXPECT_EQ(l.renunciarc(), (std::vector<int>{18, 7}));
  EXPECT_FALSE(l.renunciable());
  EXPECT_FALSE(l.muestra_renunciar());
  EXPECT_EQ(l.actual(), paso::ultima_captura);
}

TEST(Leccion, PlayingTheFiveAloneLeavesFourCards) {
  leccion l;
  avanza(l, paso::final);
  l.abre_paso();
  l.seleccionac(35);
  const auto t = l.tirarc();
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->suma15);
  EXPECT_EQ(t->mesa, 4);
  EXPECT_TRUE(l.compruebajugada().empty());
  EXPECT_EQ(l.comienzabaza1(), paso::final);
  EXPECT_EQ(l.cartaspuestas().size(), 4u);
}

TEST(Leccion, AFourPutDownAtStepOneStillLeadsToASoundClaim) {
  leccion l;
  l.primerajugada();
  l.abre_paso();
  l.seleccionac(24);
  l.seleccionac(9);
  const auto t = l.tirarc();
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->suma15);
  EXPECT_TRUE(l.compruebajugada().empty());
  EXPECT_EQ(l.cartaspuestas(), (std::vector<int>{9, 12, 29, 32, 24}));
  l.comienzabaza1();
  l.juegapc();
  l.compruebajugada();
  l.comienzabaza1();
  l.abre_paso();
  l.seleccionac(1);
  l.tirarc();
  l.compruebajugada();
  l.comienzabaza1();
  l.juegapc();
  l.compruebajugada();
  EXPECT_EQ(l.comienzabaza1(), paso::renuncio);
  l.abre_paso();
  l.seleccionac(7);
  l.seleccionac(18);
  EXPECT_TRUE(l.muestra_renunciar());
}

TEST(Leccion, SecondHandCardMovesTheChoice) {
  leccion l;
  avanza(l, paso::final);
  l.abre_paso();  // the last step: table cards and the 5 respond
  EXPECT_TRUE(l.seleccionac(35).seleccionada);
  EXPECT_EQ(l.cartaj1sel(), 35);
  const toque t = l.seleccionac(35);
  EXPECT_FALSE(t.seleccionada);
  EXPECT_EQ(l.cartaj1sel(), std::nullopt);
  EXPECT_FALSE(l.tirarc());
}

}  // namespace
}  // namespace velmora::tutorial

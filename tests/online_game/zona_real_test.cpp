// Two devices at a table of the real zone (in this process, no sockets):
// both show every step as the zone decides it and leave for the lobby at the
// end, and a move the zone refuses brings the table back as the zone keeps it.
#include <algorithm>

#include "zona_real.h"

namespace velmora::online::testing {
namespace {

TEST_F(EnLaZona, AWholeGameEndsTheSameOnBothDevices) {
  sienta();
  ASSERT_TRUE(ana.game->en_mesa());
  std::array<int, 4> de_ana{}, de_bea{};
  for (int step = 0; step < 200000 && (ana.resultados.empty() || bea.resultados.empty()); ++step) {
    loop.advance(50);
    juega_lo_visible(ana);
    juega_lo_visible(bea);
    if (ana.game->partidamultifinalizada() && de_ana == std::array<int, 4>{}) de_ana = ana.game->puntuacionestot();
    if (bea.game->partidamultifinalizada() && de_bea == std::array<int, 4>{}) de_bea = bea.game->puntuacionestot();
    if (auto* s = ana.game->pantallacincom(); s && s->jnuevo()) ana.press(s->jnuevo());
  }
  ASSERT_EQ(ana.resultados.size(), 1u);
  ASSERT_EQ(bea.resultados.size(), 1u);
  for (const TableDevice* d : {&ana, &bea}) {
    EXPECT_TRUE(d->logs.empty()) << d->logs.front();
    EXPECT_FALSE(d->game->barajamala());
  }
  EXPECT_EQ(de_ana[0], de_bea[2]);
  EXPECT_EQ(de_ana[2], de_bea[0]);
  EXPECT_GE(std::max(de_ana[0], de_ana[2]), 20);
  EXPECT_FALSE(ana.resultados[0] && bea.resultados[0]);
  EXPECT_EQ(ana.resultados[0], de_ana[0] > de_ana[2]);
  for (const char* who : {"ana", "bea"}) {
    const auto left = enviados(who, "outGroup");
    ASSERT_EQ(left.size(), 1u) << who << " leaves the group once, for the lobby";
    EXPECT_EQ(pr::get_text(left[0], "outGroup"), "1");
  }
  EXPECT_GT(veces(comandos("bea"), "ready2"), 0);
  EXPECT_EQ(veces(comandos("ana"), "error") + veces(comandos("bea"), "error"), 0);
}

// Ana's own request got to the zone first (as a second tap or the server's
// substitute would): her table's move comes too late and is refused. Her
// device asks for the table, draws it as the zone keeps it, with no card
// left selected, and the game goes on to her next turn.
TEST_F(EnLaZona, ARefusedMoveBringsTheTableBackAsTheZoneKeepsIt) {
  sienta();
  ASSERT_TRUE(hasta([&] { return ana.game->vista() && ana.game->vista()->touchable(); }));
  const std::vector<int> antes = mano(ana);
  ASSERT_EQ(antes.size(), 3u);
  ana_net.send_extension("echacarta", {{"envcartasselecc", pr::Value(pr::IntArray{antes[0]})}});
  ana.touch_card(antes[1]);
  ASSERT_TRUE(ana.press(&ana.game->pantallacincom()->jugar_bt()));
  ASSERT_TRUE(hasta([&] { return !enviados("ana", "reanuda").empty() && veces(comandos("ana"), "reanuda") > 0; }, 10));
  EXPECT_EQ(veces(comandos("ana"), "error"), 1);
  const table::TableView& v = *ana.game->vista();
  EXPECT_EQ(mano(ana), (std::vector<int>{antes[1], antes[2]}));
  ASSERT_FALSE(v.table().empty());
  EXPECT_EQ(v.table().back()->valortotal(), antes[0]);
  EXPECT_FALSE(v.touchable());
  EXPECT_FALSE(ana.game->cartaenviada(1));
  // Bea moves; then it is Ana's turn again and her move goes through.
  ASSERT_TRUE(hasta([&] { return bea.game->vista()->touchable(); }));
  juega_lo_visible(bea);
  ASSERT_TRUE(hasta([&] { return ana.game->vista()->touchable(); }));
  juega_lo_visible(ana);
  loop.advance(0);
  EXPECT_EQ(veces(comandos("bea"), "echacarta"), 3);
  EXPECT_EQ(veces(comandos("ana"), "error"), 1);
  EXPECT_EQ(enviados("ana", "reanuda").size(), 1u);
}

}  // namespace
}  // namespace velmora::online::testing

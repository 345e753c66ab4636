// Two devices at a table of the real zone (in this process, no sockets):
// both show every step as the zone decides it, and a move the zone refuses
// brings the table back as the zone keeps it.
#include <algorithm>

#include "zona_real.h"

namespace velmora::online::testing {
namespace {

TEST_F(EnLaZona, AWholeGameEndsTheSameOnBothDevicesAndInTheZone) {
  ZonaReal zona(loop, ana, bea, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  zona.sienta();
  ASSERT_TRUE(ana.game->en_mesa());
  std::array<int, 4> totales{};
  for (int step = 0; step < 200000 && (ana.resultados.empty() || bea.resultados.empty()); ++step) {
    loop.advance(50);
    juega_lo_visible(ana);
    juega_lo_visible(bea);
    if (ana.game->partidamultifinalizada() && totales == std::array<int, 4>{}) totales = ana.game->puntuacionestot();
    if (auto* s = ana.game->pantallacincom(); s && s->jnuevo()) ana.press(s->jnuevo());
  }
  ASSERT_EQ(ana.resultados.size(), 1u);
  ASSERT_EQ(bea.resultados.size(), 1u);
  for (const Dispositivo* d : {&ana, &bea}) {
    EXPECT_TRUE(d->logs.empty()) << d->logs.front();
    EXPECT_FALSE(d->game->barajamala());
  }
  ASSERT_EQ(zona.observed().results.size(), 1u);
  const std::string& winner = zona.observed().results[0].winner_subject;
  EXPECT_EQ(ana.resultados[0], winner == "ana");
  EXPECT_EQ(bea.resultados[0], winner == "bea");
  EXPECT_GE(std::max(totales[0], totales[2]), 20);
  const auto& cmds = zona.comandos(1);
  EXPECT_GT(std::count(cmds.begin(), cmds.end(), "ready2"), 0);
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "error"), 0);
}

// Ana's own request got to the zone first (as a second tap or the server's
// substitute would): her table's move comes too late and is refused. Her
// device asks for the table, draws it as the zone keeps it, with no card
// left selected, and the game goes on with her next turn.
TEST_F(EnLaZona, ARefusedMoveBringsTheTableBackAsTheZoneKeepsIt) {
  ZonaReal zona(loop, ana, bea, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  zona.sienta();
  ASSERT_TRUE(hasta([&] { return ana.game->vista() && ana.game->vista()->touchable(); }));
  EXPECT_EQ(mano(ana), (std::vector<int>{1, 2, 3}));
  zona.pide(0, "echacarta", {{"envcartasselecc", pr::Value(pr::IntArray{1})}});
  ana.touch_card(2);
  ASSERT_TRUE(ana.press(&ana.game->pantallacincom()->jugar_bt()));
  loop.advance(0);
  ASSERT_EQ(ana.sent("reanuda").size(), 1u);
  const auto& cmds = zona.comandos(0);
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "error"), 1);
  EXPECT_EQ(cmds.back(), "reanuda");
  const table::TableView& v = *ana.game->vista();
  EXPECT_EQ(mano(ana), (std::vector<int>{2, 3}));
  ASSERT_EQ(v.table().size(), 5u);
  EXPECT_EQ(v.table().back()->valortotal(), 1);
  EXPECT_FALSE(v.touchable());
  EXPECT_FALSE(ana.game->cartaenviada(1));
  // Bea moves; then it is Ana's turn again and her move goes through.
  ASSERT_TRUE(hasta([&] { return bea.game->vista()->touchable(); }));
  juega_lo_visible(bea);
  ASSERT_TRUE(hasta([&] { return ana.game->vista()->touchable(); }));
  juega_lo_visible(ana);
  loop.advance(0);
  const auto& to_bea = zona.comandos(1);
  EXPECT_EQ(std::count(to_bea.begin(), to_bea.end(), "echacarta"), 3);
  EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "error"), 1);
}

}  // namespace
}  // namespace velmora::online::testing

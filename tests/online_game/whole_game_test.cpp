// A whole online game between two devices and the scripted server: both
// devices reach the same totals, one result each, every "estado" exactly
// when the server's messages call for it, and both leave for the lobby.
#include <gtest/gtest.h>

#include "scripted_server.h"

namespace velmora::online::testing {
namespace {

struct Final {
  bool seen = false;
  std::array<int, 4> tot{};
};

struct Partida {
  Partida() : library(platform::Library::default_asset_root()), a(loop, load(library), 11), b(loop, library, 22),
      server(loop, a, b, 2024) {}
  static platform::Library& load(platform::Library& l) {
    l.load_all();
    return l;
  }
  // Plays until both devices opened their result; the first device closes
  // every score table, the second waits for its timers.
  void juega_todo(const std::function<void()>& each = [] {}) {
    server.empieza();
    for (int step = 0; step < 200000 && (a.resultados.empty() || b.resultados.empty()); ++step) {
      loop.advance(50);
      juega_lo_visible(a);
      juega_lo_visible(b);
      each();
      if (auto* s = a.game->pantallacincom(); s && s->jnuevo()) a.press(s->jnuevo());
    }
  }
  platform::VirtualEventLoop loop;
  platform::Library library;
  TableDevice a, b;
  ScriptedServer server;
};

TEST(OnlineWholeGame, BothDevicesAgreeAndSignalEveryStepInOrder) {
  Partida g;
  TableDevice &a = g.a, &b = g.b;
  ScriptedServer& server = g.server;
  std::array<Final, 2> finals;
  g.juega_todo([&] {
    for (int i = 0; i < 2; ++i) {
      TableDevice& d = i == 0 ? a : b;
      if (!finals[i].seen && d.game->partidamultifinalizada()) finals[i] = {true, d.game->puntuacionestot()};
      EXPECT_FALSE(d.game->barajamala());
    }
  });
  ASSERT_EQ(a.resultados.size(), 1u);
  ASSERT_EQ(b.resultados.size(), 1u);
  EXPECT_FALSE(a.resultados[0] && b.resultados[0]);
  EXPECT_EQ(a.ganadas + b.ganadas, (a.resultados[0] || b.resultados[0]) ? 1 : 0);
  EXPECT_EQ(a.jugadas, 1);
  // Totals by view: the own at 0, the opponent's at 2.
  EXPECT_EQ(finals[0].tot[0], finals[1].tot[2]);
  EXPECT_EQ(finals[0].tot[2], finals[1].tot[0]);
  EXPECT_GE(std::max(finals[0].tot[0], finals[0].tot[2]), 20);
  EXPECT_GT(server.repartos, 1);
  EXPECT_GT(server.capturas, 0);
  for (int i = 0; i < 2; ++i) {
    std::vector<int> due = server.esperados[i];
    ASSERT_FALSE(due.empty());
    EXPECT_EQ(due.back(), 8);
    due.pop_back();  // the last deal ends the game: no score table to close
    EXPECT_EQ(server.recibidos[i], due) << "device " << i;
  }
  for (TableDevice* d : {&a, &b}) {
    EXPECT_EQ(d->client.sent_of("join_room").size(), 1u);
    ASSERT_EQ(d->sent("outGroup").size(), 1u);
    EXPECT_EQ(pr::get_text(d->sent("outGroup")[0], "outGroup"), "1");
    EXPECT_TRUE(d->logs.empty()) << d->logs.front();
  }
}

TEST(OnlineWholeGame, ADealThatDoesNotMatchItsCommitmentIsShownOnBothDevices) {
  Partida g;
  g.server.trampa = true;
  bool shown = false;
  g.juega_todo([&] {
    shown = shown || (g.a.game->barajamala() && g.b.game->barajamala());
  });
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace velmora::online::testing

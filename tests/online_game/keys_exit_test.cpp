// The keyboard and the window's close button at the online table, on the
// real zone: a turn played with keys goes to the zone as a tap's would, the
// close button asks with the exit dialog, and its yes leaves the game.
#include <algorithm>

#include "zona_real.h"

namespace velmora::online::testing {
namespace {

using platform::Key;

void keys(Dispositivo& d, std::initializer_list<Key> ks) {
  for (Key k : ks) d.game->key({k, true, false});
}

TEST_F(EnLaZona, ATurnPlayedWithKeysReachesTheZone) {
  ZonaReal zona(loop, ana, bea, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  zona.sienta();
  ASSERT_TRUE(hasta([&] { return ana.game->vista() && ana.game->vista()->touchable(); }));
  keys(ana, {Key::left, Key::space});
  ASSERT_TRUE(ana.game->foco()->shown());
  const int card = ana.game->foco()->card()->valortotal();
  keys(ana, {Key::enter});
  ASSERT_EQ(ana.sent("echacarta").size(), 1u);
  EXPECT_EQ(pr::get_int_array(ana.sent("echacarta")[0], "envcartasselecc"), (pr::IntArray{card}));
  loop.advance(0);
  const auto& to_bea = zona.comandos(1);
  EXPECT_EQ(std::count(to_bea.begin(), to_bea.end(), "echacarta"), 1);
  EXPECT_FALSE(ana.game->foco()->shown());
}

// Closing the window asks; while the question is open Enter is its yes and
// plays none of the cards chosen behind it; the yes leaves the game as the
// dialog's button does, and the zone tells Bea.
TEST_F(EnLaZona, TheCloseButtonAsksAndItsYesLeavesTheGame) {
  ZonaReal zona(loop, ana, bea, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  zona.sienta();
  ASSERT_TRUE(hasta([&] { return ana.game->vista() && ana.game->vista()->touchable(); }));
  ana.touch_card(1);
  ASSERT_TRUE(ana.game->request_exit());
  ASSERT_NE(ana.game->cuadrosalir(), nullptr);
  keys(ana, {Key::escape});
  loop.advance(0);
  EXPECT_EQ(ana.game->cuadrosalir(), nullptr) << "Esc is the dialog's no";
  EXPECT_TRUE(ana.game->en_mesa());
  ASSERT_TRUE(ana.game->request_exit());
  keys(ana, {Key::enter});
  loop.advance(0);
  EXPECT_TRUE(ana.sent("echacarta").empty()) << "the chosen card stays in the hand";
  EXPECT_TRUE(ana.game->partidamultifinalizada());
  ASSERT_EQ(ana.sent("outGroup").size(), 1u);
  const auto& to_bea = zona.comandos(1);
  EXPECT_EQ(std::count(to_bea.begin(), to_bea.end(), "abandona"), 1);
}

}  // namespace
}  // namespace velmora::online::testing

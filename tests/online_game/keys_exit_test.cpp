// The keyboard and the window's close button at the online table, on the
// real zone: a turn played with keys goes to the zone as a tap's would, the
// close button asks with the exit dialog, and its yes leaves the game.
#include <algorithm>

#include "tests/support/tap_reaches.h"
#include "zona_real.h"

namespace velmora::online::testing {
namespace {

using platform::Key;

void keys(TableDevice& d, std::initializer_list<Key> ks) {
  for (Key k : ks) d.game->key({k, true, false});
}

TEST_F(EnLaZona, ATurnPlayedWithKeysReachesTheZone) {
  sienta();
  ASSERT_TRUE(hasta([&] { return ana.game->vista() && ana.game->vista()->touchable(); }));
  keys(ana, {Key::left, Key::space});
  ASSERT_TRUE(ana.game->foco()->shown());
  const int card = ana.game->foco()->card()->valortotal();
  keys(ana, {Key::enter});
  loop.advance(0);
  ASSERT_EQ(enviados("ana", "echacarta").size(), 1u);
  EXPECT_EQ(pr::get_int_array(enviados("ana", "echacarta")[0], "envcartasselecc"), (pr::IntArray{card}));
  EXPECT_EQ(veces(comandos("bea"), "echacarta"), 1);
  EXPECT_FALSE(ana.game->foco()->shown());
}

// Closing the window asks, with a dialog a finger reaches over the table;
// its no and Esc close it, and while it is open Enter is its yes and
// plays none of the cards chosen behind it; the yes leaves the game as the
// dialog's button does, and the zone tells Bea.
TEST_F(EnLaZona, TheCloseButtonAsksAndItsYesLeavesTheGame) {
  sienta();
  ASSERT_TRUE(hasta([&] { return ana.game->vista() && ana.game->vista()->touchable(); }));
  ana.touch_card(mano(ana)[0]);
  ASSERT_TRUE(ana.game->request_exit());
  ASSERT_NE(ana.game->cuadrosalir(), nullptr);
  ASSERT_TRUE(velmora::testing::tap_if_reachable(ana.stage, ana.game->cuadrosalir()->find("nobt")))
      << "a finger reaches the dialog's no over the table";
  loop.advance(0);
  EXPECT_EQ(ana.game->cuadrosalir(), nullptr);
  ASSERT_TRUE(ana.game->request_exit());
  EXPECT_TRUE(velmora::testing::reachable(ana.stage, ana.game->cuadrosalir()->find("sibt")));
  keys(ana, {Key::escape});
  loop.advance(0);
  EXPECT_EQ(ana.game->cuadrosalir(), nullptr) << "Esc is the dialog's no";
  EXPECT_TRUE(ana.game->en_mesa());
  ASSERT_TRUE(ana.game->request_exit());
  keys(ana, {Key::enter});
  loop.advance(0);
  EXPECT_TRUE(enviados("ana", "echacarta").empty()) << "the chosen card stays in the hand";
  EXPECT_TRUE(ana.game->partidamultifinalizada());
  EXPECT_EQ(enviados("ana", "outGroup").size(), 1u);
  EXPECT_EQ(veces(comandos("bea"), "abandona"), 1);
}

}  // namespace
}  // namespace velmora::online::testing

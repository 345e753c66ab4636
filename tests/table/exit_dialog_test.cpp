// The exit dialog over a running game: it opens once, "no" closes it and
// the game goes on, "yes" stops the chain wherever it stands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::Finger;
using testing::FingerGame;

// Gives null while no dialog is open, so a missing dialog and a button that is not found look the
// same to the caller.
platform::DisplayObject* dialog_button(TableGame& game, const char* name) {
  return game.dialogo() ? game.dialogo()->object().find(name) : nullptr;
}

// The predicate serves three times: to run the game up to the moment, to prove it got there, and
// to see whether it still holds behind the dialog.
struct Moment {
  const char* name;
  std::function<bool(TableGame&)> now;
};

// Leaving in the middle of any step: after "yes" no timer is armed, the
// table is gone, and however long the clock runs nothing more is dealt,
// played, logged or heard.
TEST(ExitDialog, YesStopsTheChainMidFlight) {
  const Moment moments[] = {
      {"a dealt card flying", [](TableGame& g) { return g.timers().timedespl2.running(); }},
      {"an opening card flying", [](TableGame& g) { return g.timers().timedespl1.running(); }},
      {"a played card flying", [](TableGame& g) { return g.timers().timedespl3.running(); }},
      {"a card about to leave the deck", [](TableGame& g) { return g.timers().timereparte.running(); }},
      {"a capture waiting on the table", [](TableGame& g) { return g.timers().timeamonton.running(); }},
      {"borders about to be drawn", [](TableGame& g) { return g.timers().timemarcar.running(); }},
      {"a computer's claim pending", [](TableGame& g) { return g.timers().timecompruebarenuncio.running(); }},
      {"the pause before a turn", [](TableGame& g) { return g.timers().time.running(); }},
      {"a re-layout pending", [](TableGame& g) { return g.timers().timeatusitio.running(); }},
      {"the sweep pending", [](TableGame& g) { return g.timers().timefinbaza.running(); }},
      {"the score table pending", [](TableGame& g) { return g.timers().timemuestratabla.running(); }},
      {"the next deal pending", [](TableGame& g) { return g.timers().timesiguientemano.running(); }},
      {"the human's turn", [](TableGame& g) { return g.touchable(); }},
  };
  // Every moment gets a game of its own, since "yes" ends the one it is pressed in.
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    FingerGame g(4, escoba::fuerza::dificil, 41);
    // The run can also end without reaching the moment, so the assertion after it keeps the case
    // from passing without testing anything.
    g.run([&] { return m.now(*g.f.game); }, 5);
    ASSERT_TRUE(m.now(*g.f.game)) << "the game never got there";
    TableGame& game = *g.f.game;
    Finger finger{g.f};
    finger.press(game.pantallados()->homebt());
    ASSERT_NE(game.dialogo(), nullptr);
    // Kept to compare identity: the second press must leave this very dialog, not put another in
    // its place.
    const ExitDialog* first = game.dialogo();
    finger.press(game.pantallados()->homebt());
    EXPECT_EQ(game.dialogo(), first) << "a second press opens no second dialog";
    // The moment itself may have passed during the two presses, so an armed timer or an open human
    // turn counts just as well as a game going on.
    EXPECT_TRUE(m.now(game) || !game.timers().idle() || game.touchable()) << "the game is not paused";

    platform::DisplayObject* yes = dialog_button(game, "sibt");
    ASSERT_NE(yes, nullptr);
    finger.press(*yes);
    // Looked at before the clock moves: the press itself must stop the timers and take their
    // handlers off, so that nothing is left to fire on the next tick.
    for (platform::Timer* t : game.timers().all()) {
      EXPECT_FALSE(t->running());
      EXPECT_FALSE(t->has_handlers());
    }
    // The exit callback and the missing screen and dialog are looked for only after the clock has
    // moved by 1 ms.
    g.f.advance(1);
    EXPECT_EQ(g.f.exits, 1);
    EXPECT_EQ(game.pantallados(), nullptr);
    EXPECT_EQ(game.dialogo(), nullptr);
    // Both counts are taken after the exit, so what the press itself logged or sounded does not
    // matter; two minutes of clock must then add nothing.
    const std::size_t events = g.log.events.size();
    const std::size_t sounds = g.f.sounds.size();
    g.f.advance(120000);
    EXPECT_EQ(g.log.events.size(), events) << "a step ran after leaving";
    EXPECT_EQ(g.f.sounds.size(), sounds);
    EXPECT_TRUE(game.timers().idle());
    // Cards are numbered 1 to 40, so this covers the whole deck.
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(game.carta(n), nullptr);
    // A game left midway stays counted as played, but brings neither a result nor a win.
    EXPECT_EQ(g.f.results, 0);
    EXPECT_EQ(g.f.won, 0);
    EXPECT_EQ(g.f.played, 1);
  }
}

// "No" closes the dialog, the game carries on behind it, and the home
// button opens the dialog again.
TEST(ExitDialog, NoClosesItAndTheGameGoesOn) {
  FingerGame g(2, escoba::fuerza::dificil, 42);
  // Stops with a played card in the air, so a landing is sure to be due while the dialog is open.
  g.run([&] { return g.f.game->timers().timedespl3.running(); }, 5);
  TableGame& game = *g.f.game;
  Finger finger{g.f};
  finger.press(game.pantallados()->homebt());
  ASSERT_NE(game.dialogo(), nullptr);
  const std::size_t events = g.log.events.size();
  // A thrown card flies for 200 ms, so 300 ms covers the landing and its log entry.
  g.f.advance(300);
  EXPECT_GT(g.log.events.size(), events) << "the card landed behind the dialog";
  platform::DisplayObject* no = dialog_button(game, "nobt");
  ASSERT_NE(no, nullptr);
  finger.press(*no);
  g.f.advance(1);
  EXPECT_EQ(game.dialogo(), nullptr);
  EXPECT_EQ(g.f.exits, 0);
  finger.press(game.pantallados()->homebt());
  EXPECT_NE(game.dialogo(), nullptr) << "the home button works again";
  finger.press(*dialog_button(game, "nobt"));
  g.f.advance(1);
  const std::size_t deals = g.log.of("deal").size();
  // Stops as soon as the count rises, so the exact check below also fails if two deals are logged
  // in one step.
  g.run([&] { return g.log.of("deal").size() > deals; });
  EXPECT_EQ(g.log.of("deal").size(), deals + 1) << "the game went on to its next deal";
}

}  // namespace
}  // namespace velmora::table

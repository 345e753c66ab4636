/*
 * Plays one game to its end by stepping a virtual clock and letting a scripted player act after
 * each step, then fills a report from both. The game is either a bare one built here or one
 * returned by the caller's start function, and both get the same two callbacks.
 */
#include "table/autoplay.h"

#include "table/scripted_player.h"

namespace velmora::table {

namespace {
// The finger looks at the table this often.
constexpr platform::TimeMs kStepMs = 20;
}  // namespace

AutoplayReport autoplay(const AutoplayGame& g) {
  AutoplayReport report;
  bool ended = false;
  auto before = [&g](TableGame& t) {
    t.set_sink(g.sink, g.game_number);
    if (g.on_start) g.on_start(t);
  };
  auto at_end = [&ended] { ended = true; };
  const platform::TimeMs start = g.headless.loop.now();
  std::unique_ptr<TableGame> own;
  if (!g.start) {
    TableHooks hooks;
    hooks.end_pressed = at_end;
    own = std::make_unique<TableGame>(g.headless.stage, g.library, g.deal, g.settings, hooks);
    before(*own);
    own->comienza_fn();
  }
  // A game returned by start stays owned elsewhere; a bare one lives in own until the report is
  // filled.
  TableGame& game = own ? *own : g.start(before, at_end);
  ScriptedPlayer player(g.headless.stage, game, g.finger);
  while (!ended && g.headless.loop.now() - start < kAutoplayLimitMs) {
    g.headless.loop.advance(kStepMs);
    player.act();
    if (g.each_step) g.each_step(game);
  }
  report.finished = ended;
  report.mensaje = game.mensaje();
  report.virtual_ms = g.headless.loop.now() - start;
  report.deals = game.deals();
  report.plays = player.plays();
  report.claims = player.claims();
  report.refusals = player.refusals();
  return report;
}

}  // namespace velmora::table

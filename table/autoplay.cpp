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
  TableHooks hooks;
  hooks.cargatablafinal = [&ended] { ended = true; };
  TableGame game(g.headless.stage, g.library, g.deal, g.settings, hooks);
  game.set_sink(g.sink, g.game_number);
  ScriptedPlayer player(g.headless.stage, game, g.finger);
  const platform::TimeMs start = g.headless.loop.now();
  if (g.on_start) g.on_start(game);
  game.comienza_fn();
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

#pragma once
// One whole single-player game on the virtual clock with the headless stage,
// the human seat played by the scripted finger: deals, turns, claims, the
// next-deal buttons and the end-of-game button, until that button is pressed.
#include <functional>
#include <string>

#include "gamelog/game_event_sink.h"
#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "rules/random_source.h"
#include "table/table_game.h"

namespace velmora::table {

struct AutoplayReport {
  bool finished = false;         // the end-of-game button was pressed
  std::string mensaje;           // the winner or tie message
  platform::TimeMs virtual_ms = 0;  // virtual time from the start to the end button
  int deals = 0;
  int plays = 0, claims = 0, refusals = 0;  // the finger's
};

struct AutoplayGame {
  platform::HeadlessStage& headless;
  const platform::Library& library;
  TableSettings& settings;
  escoba::random_source& deal;    // every draw of the rules and computer players
  escoba::random_source& finger;  // the scripted player's own choices
  escoba::game_event_sink* sink = nullptr;
  int game_number = 1;
  // Called once the game exists, before it starts (a log's clock reads its log_time()).
  std::function<void(const TableGame&)> on_start;
  // Called after every step of the clock, for screenshots.
  std::function<void(TableGame&)> each_step;
  // Starts the game the way the app does (so it is counted in the local
  // statistics like any other) and returns it: `before` runs once the game
  // exists, before it deals; `at_end` is what its end-of-game button does.
  // Empty: a bare game of its own.
  std::function<TableGame&(std::function<void(TableGame&)> before, std::function<void()> at_end)> start;
};

// A game that has not ended after this much virtual time is reported unfinished.
inline constexpr platform::TimeMs kAutoplayLimitMs = 4 * 3600 * 1000;

AutoplayReport autoplay(const AutoplayGame& g);

}  // namespace velmora::table

#pragma once
// A player for the human seat that acts like a finger: it touches cards at
// their stage positions and presses the table's buttons through the stage's
// hit-testing, never by calling the game. On its turn it claims a missed
// capture with the renuncio button when it sees one, now and then tries a
// selection that does not make 15, and otherwise captures by the capture
// ranking or puts a card down; it presses the next-deal and end-of-game
// buttons when they show.
#include <vector>

#include "platform/display/stage.h"
#include "rules/random_source.h"
#include "table/table_game.h"

namespace velmora::table {

class ScriptedPlayer {
 public:
  ScriptedPlayer(platform::Stage& stage, TableGame& game, escoba::random_source& choices);

  // Looks at the table and acts if it is its move; true when it touched something.
  bool act();

  int claims() const { return claims_; }
  int refusals() const { return refusals_; }
  int plays() const { return plays_; }

 private:
  bool end_buttons();
  bool claim();
  void play();
  void touch_card(int valortotal);
  bool press(platform::DisplayObject& button);

  platform::Stage& stage_;
  TableGame& game_;
  escoba::random_source& choices_;
  int claims_ = 0;
  int refusals_ = 0;
  int plays_ = 0;
};

// A claim open to the human now: table cards with the last one that make 15
// (positions on the table); none when there is no such claim.
std::vector<int> renuncio_visible(const escoba::partida& p);

}  // namespace velmora::table

#pragma once
// What a zone that keeps its games' records asks to have written, in order:
// a game's start (who sits where), each batch of its referee's journal, its
// end. The edge writes them before it delivers what the same call sent, so
// no player sees a step that is not on record. Also the form in which a
// record comes back to be carried on by another zone.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "identity/token_verifier.h"
#include "protocol/value.h"
#include "server/game/core/referee_journal.h"

namespace velmora::server::game {

struct GameStart {
  std::string room;
  int group = 0;
  int game_number = 0;
  std::array<identity::VerifiedIdentity, 2> seated;  // by player id - 1
  std::array<std::string, 2> names;                  // as the game log shows them
};

struct GameWrite {
  enum class Kind { steps, end };
  Kind kind = Kind::steps;
  std::string game_id;
  std::optional<GameStart> start;  // on a game's first write only
  RefereeJournal journal;
};
using GameWrites = std::vector<GameWrite>;

// A record read back: its start and every journal batch joined.
struct GameOnRecord {
  std::string game_id;
  GameStart start;
  RefereeJournal journal;
  bool ended = false;
};

// The start as an object (no e-mail or picture: only what the game needs).
protocol::Object start_object(const GameStart& s);
std::optional<GameStart> start_from(const protocol::Object& o);

}  // namespace velmora::server::game

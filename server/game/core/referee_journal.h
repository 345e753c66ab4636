#pragma once
// What a referee was fed, in order, and the draws it took: enough to build
// the same referee again in another process. A game that outlives its
// process is rebuilt by replaying its journal; the replay deals the same
// cards, reaches the same turn and waits on the same deadline.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/value.h"
#include "rules/random_source.h"
#include "server/game/core/zone_types.h"

namespace velmora::server::game {

struct RefereeInput {
  enum class Kind : std::uint8_t { start, estado, echacarta, echacartarenuncio, present, absent, tick };
  Kind kind = Kind::start;
  int seat = 0;
  std::int64_t value = 0;   // the "estado" value
  protocol::IntArray cards;  // of a move or a claim
  TimeMs at = 0;            // on the clock of the process that ran it
  bool operator==(const RefereeInput&) const = default;
};

struct RefereeJournal {
  std::vector<RefereeInput> inputs;
  std::vector<double> draws;  // every draw the referee took, in order
  bool empty() const { return inputs.empty() && draws.empty(); }
  void append(RefereeJournal more);
};

// As an object whose times are moved by `clock_shift` (a shared wall clock
// between processes); nullopt from a malformed object.
protocol::Object journal_object(const RefereeJournal& j, TimeMs clock_shift);
std::optional<RefereeJournal> journal_from(const protocol::Object& o, TimeMs clock_shift);

// The referee's source of draws: hands out the draws of a replay first,
// then forwards to the live source; notes every draw it gives.
class JournalRandom final : public escoba::random_source {
 public:
  explicit JournalRandom(escoba::random_source& live) : live_(live) {}
  double draw() override;
  void replay(const std::vector<double>& draws) { replay_.assign(draws.begin(), draws.end()); }
  std::vector<double> take_drawn();

 private:
  escoba::random_source& live_;
  std::deque<double> replay_;
  std::vector<double> drawn_;
};

}  // namespace velmora::server::game

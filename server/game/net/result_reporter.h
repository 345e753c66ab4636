#pragma once
// Where a finished online game's result goes: the score server counts an
// online win once, for the identity that won it.

#include "server/game/core/zone_observer.h"

namespace velmora::server::game {

class ResultReporter {
 public:
  virtual ~ResultReporter() = default;
  // Called on the io thread; must not block it.
  virtual void report(const GameResult& result) = 0;
};

// Until a score server is configured: the result goes to the log only.
class LoggingResultReporter final : public ResultReporter {
 public:
  void report(const GameResult& result) override;
};

}  // namespace velmora::server::game

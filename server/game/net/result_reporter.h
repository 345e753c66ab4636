#pragma once
// Where a finished online game's result goes: the score server counts an
// online win once, for the identity that won it.

#include <optional>

#include "identity/token_verifier.h"
#include "server/game/core/zone_observer.h"
#include "server/game/net/result_outbox.h"

namespace velmora::server::game {

class ResultReporter {
 public:
  virtual ~ResultReporter() = default;
  // Both called on the io thread; neither may block it.
  virtual void report(const GameResult& result) = 0;
  // Every verified login, so a result can name its winner's account.
  virtual void logged_in(const identity::VerifiedIdentity&) {}
  // What waits to be acknowledged; nothing without an outbox.
  virtual std::optional<OutboxDepth> outbox_depth() { return std::nullopt; }
};

// Until a score server is configured: the result goes to the log only.
class LoggingResultReporter final : public ResultReporter {
 public:
  void report(const GameResult& result) override;
};

}  // namespace velmora::server::game

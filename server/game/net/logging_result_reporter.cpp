#include <spdlog/spdlog.h>

#include "server/game/net/result_reporter.h"

namespace velmora::server::game {

void LoggingResultReporter::report(const GameResult& result) {
  // Subjects are account ids, not secrets; e-mails and tokens never come here.
  if (result.winner_subject.empty())
    spdlog::info("game {} ended in a draw; no score server configured", result.game_id);
  else
    spdlog::info("game {} won by {} ({}); no score server configured", result.game_id,
                 result.winner_subject, result.winner_issuer);
}

}  // namespace velmora::server::game

#pragma once
// Reports each online win to the score server's internal endpoint
// (docs/scores.md): POST /escoba/internal/online-result with the service
// credential, the game id and the winner as the score server keys players
// (the e-mail of a Google account, the subject of an Apple one). The zone's
// result names the winner by issuer and subject only, so the reporter keeps
// who logged in (from the verified tokens) to fill in the rest. A report is
// written to the outbox before report() returns, and the sender posts it
// from there until the score server acknowledges it.

#include <map>
#include <memory>
#include <string>

#include "identity/token_verifier.h"
#include "server/game/net/result_outbox.h"
#include "server/game/net/result_reporter.h"
#include "server/game/net/result_sender.h"

namespace velmora::server::game {

class ScoresReporter final : public ResultReporter {
 public:
  ScoresReporter(std::string base_url, std::string credential, std::unique_ptr<ResultOutbox> outbox,
                 RetrySettings retry);

  void logged_in(const identity::VerifiedIdentity& who) override;  // io thread
  void report(const GameResult& result) override;       // io thread
  std::optional<OutboxDepth> outbox_depth() override;

 private:
  std::string url_;
  std::string credential_;
  std::map<std::string, identity::VerifiedIdentity> known_;  // by issuer + " " + subject
  std::unique_ptr<ResultOutbox> outbox_;
  ResultSender sender_;  // last: it reads the members above from its thread
};

// The credential in `file`, trimmed; empty with `error` set when unusable.
std::string read_service_credential(const std::string& file, std::string& error);

}  // namespace velmora::server::game

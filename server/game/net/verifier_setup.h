#pragma once
// Builds the login token verifier and the result reporter from the command
// line; each answers null and an operator's message when it cannot.

#include <memory>
#include <string>

#include "identity/token_verifier.h"
#include "server/game/net/result_reporter.h"
#include "server/game/net/server_options.h"

namespace velmora::server::game {

std::unique_ptr<identity::TokenVerifier> make_token_verifier(const ServerOptions& options, std::string& error);
// `shared`: an outbox the nodes of a cluster share; without it, results wait
// in SQLite in --data.
std::unique_ptr<ResultReporter> make_result_reporter(const ServerOptions& options, std::string& error,
                                                     std::unique_ptr<ResultOutbox> shared = nullptr);

}  // namespace velmora::server::game

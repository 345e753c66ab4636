#include <spdlog/spdlog.h>

#include "server/game/net/verifier_setup.h"

namespace velmora::server::game {

std::unique_ptr<ResultReporter> make_result_reporter(const ServerOptions& options, std::string& error) {
  if (!options.scores_url.empty() && options.service_credential_file.empty()) {
    error = "--scores-url needs --service-credential-file";
    return nullptr;
  }
  if (!options.scores_url.empty())
    spdlog::warn("reporting results to the score server is not built yet: results are only logged");
  return std::make_unique<LoggingResultReporter>();
}

}  // namespace velmora::server::game

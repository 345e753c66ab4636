/*
 * Picks where results go from the command line: the log when no score server is given, otherwise a
 * ScoresReporter built from a checked address and credential.
 */
#include "identity/curl_key_source.h"
#include "server/game/net/scores_reporter.h"
#include "server/game/net/verifier_setup.h"

namespace velmora::server::game {

std::unique_ptr<ResultReporter> make_result_reporter(const ServerOptions& options, std::string& error) {
  if (!options.scores_url.empty() && options.service_credential_file.empty()) {
    error = "--scores-url needs --service-credential-file";
    return nullptr;
  }
  if (options.scores_url.empty()) return std::make_unique<LoggingResultReporter>();
  // The same rule as for an issuer's keys: https, or http to this machine.
  if (!identity::fetchable_address(options.scores_url)) {
    error = "--scores-url must be https, or http to a loopback address";
    return nullptr;
  }
  // `error` must still be empty here: read_service_credential returns an empty credential whenever
  // it holds text, even if the file is good.
  std::string credential = read_service_credential(options.service_credential_file, error);
  if (credential.empty()) return nullptr;
  return std::make_unique<ScoresReporter>(options.scores_url, std::move(credential));
}

}  // namespace velmora::server::game

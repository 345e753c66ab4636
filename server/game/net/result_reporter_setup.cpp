/*
 * Chooses at startup how finished games are reported, and checks the options that choice depends
 * on. Without a score URL results are only logged; with one, the address, storage and credential
 * are checked in turn before the outbox is opened and handed to the reporter. A null return means
 * startup settings were unusable.
 */
#include <algorithm>
#include <filesystem>

#include "identity/curl_key_source.h"
#include "server/game/net/sqlite_result_outbox.h"
#include "server/game/net/scores_reporter.h"
#include "server/game/net/verifier_setup.h"

namespace velmora::server::game {
namespace {

// Made owner-only: pending results name the winners' accounts.
std::unique_ptr<ResultOutbox> open_outbox(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  // True only when a directory was created, so a folder that already existed keeps its
  // permissions.
  if (std::filesystem::create_directories(folder, ec))
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  if (ec) {
    error = "--data: cannot make " + folder.string() + ": " + ec.message();
    return nullptr;
  }
  auto outbox = SqliteResultOutbox::open(folder / "outbox.sqlite", error);
  // The right side is built from the old text first, so the outbox's own message survives behind
  // the prefix.
  if (!outbox) error = "--data: the result outbox does not open: " + error;
  return outbox;
}

}  // namespace

std::unique_ptr<ResultReporter> make_result_reporter(const ServerOptions& options, std::string& error,
                                                     std::unique_ptr<ResultOutbox> shared) {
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
  if (!shared && options.data.empty()) {
    error = "--scores-url needs --data, the folder where results wait until the score server has them";
    return nullptr;
  }
  std::string credential = read_service_credential(options.service_credential_file, error);
  if (credential.empty()) return nullptr;
  RetrySettings retry = options.report_retry;
  // Caps the idle poll at one second for a shared outbox: a first retry of 5000 ms gives 1000, one
  // of 200 ms gives 200.
  if (shared) retry.idle_poll_ms = std::min<std::int64_t>(retry.first_retry_ms, 1000);
  // A shared outbox takes precedence, and the data folder is then not touched.
  auto outbox = shared ? std::move(shared) : open_outbox(options.data, error);
  if (!outbox) return nullptr;
  return std::make_unique<ScoresReporter>(options.scores_url, std::move(credential), std::move(outbox), retry);
}

}  // namespace velmora::server::game

#pragma once
// The score server's own settings, on the command line or in the settings
// file (keys are the long flag names): the data folder, the database, the
// trusted issuers, the secrets' files and the submission limits.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "identity/verifier_settings.h"
#include "server/scores/core/score_store.h"
#include "server/net/daemon.h"
#include "server/net/setting_changes.h"
#include "server/scores/core/scores_service.h"

namespace velmora::scores {

struct ScoresOptions {
  std::filesystem::path data;
  std::string database;  // empty: SQLite in the data folder
  StoreTimeouts timeouts;
  std::vector<std::string> trust_google;
  std::vector<std::string> trust_apple;
  std::string audience = identity::default_audience;
  std::filesystem::path service_credential_file;
  std::filesystem::path key_secret_file;  // empty: DATA/opaque-key.secret, made when missing
  double submissions_per_minute = 10;
  double submission_burst = 10;
  bool allow_loopback_photos = false;
  int workers = 8;
};

void add_scores_options(CLI::App& app, ScoresOptions& options);

// Everything escoba-scores reads at start, with its defaults.
struct ScoresSettings {
  net::HttpSettings http = default_http();
  ScoresOptions options;

  static net::HttpSettings default_http();
};

void define_scores_server(net::Daemon& daemon, ScoresSettings& settings);

// What a reload may change in a running server: the submission limits
// (taken into `live`); the rest is noted for a restart.
void take_run_time_settings(const ScoresSettings& fresh, ScoresSettings& live, net::SettingChanges& changes);

identity::VerifierSettings verifier_settings(const ScoresOptions& options);

// The service's settings with both secrets read (the key secret made when
// its file is missing); empty with `error` set when a file is unusable.
std::optional<ServiceSettings> service_settings(const ScoresOptions& options, std::string& error);

}  // namespace velmora::scores

/*
 * Declares the score server's flags and turns the parsed values into the settings its parts take.
 * define_scores_server binds the flags to a ScoresSettings object; after parsing,
 * verifier_settings and service_settings derive what the token verifier and the service need. On a
 * reload the same flags are bound to a fresh object, and take_run_time_settings compares it with
 * the live one.
 */
#include "server/scores/net/scores_options.h"

#include "server/scores/net/secret_file.h"

namespace velmora::scores {

// CLI11 keeps references to the fields of `options`, so the object must outlive the parsing. The
// defaults shown in the help are the values the fields hold at this moment, so set them before the
// call. A value outside its Range is refused while parsing and does not reach the server.
void add_scores_options(CLI::App& app, ScoresOptions& options) {
  app.add_option("--data", options.data, "Data folder (the SQLite file, the opaque-key secret)")
      ->required();
  app.add_option("--database", options.database,
                 "postgresql://... to keep the scores in PostgreSQL instead of SQLite");
  app.add_option("--database-connect-timeout", options.timeouts.connect_s,
                 "Seconds a PostgreSQL connection may take to open")
      ->check(CLI::Range(2, 600))->capture_default_str();
  // This limit is in milliseconds, while the connect limit above is in seconds.
  app.add_option("--database-statement-timeout", options.timeouts.statement_ms,
                 "Milliseconds a PostgreSQL transaction may take before the request answers 503")
      ->check(CLI::Range(50, 600'000))->capture_default_str();
  app.add_option("--database-pool-wait", options.timeouts.pool_wait_ms,
                 "Milliseconds a request may wait for a free PostgreSQL connection before it answers 503")
      ->check(CLI::Range(1, 600'000))->capture_default_str();
  app.add_option("--trust-google", options.trust_google, "Issuer URL trusted for Google accounts");
  app.add_option("--trust-apple", options.trust_apple, "Issuer URL trusted for Apple accounts");
  app.add_option("--audience", options.audience, "Audience the ID tokens must name")
      ->capture_default_str();
  app.add_option("--service-credential-file", options.service_credential_file,
                 "File with the secret the game server sends with online results");
  app.add_option("--key-secret-file", options.key_secret_file,
                 "File with the secret of the opaque keys (default DATA/opaque-key.secret)");
  app.add_option("--submissions-per-minute", options.submissions_per_minute,
                 "Win submissions a player may send per minute")
      ->check(CLI::Range(0.1, 100000.0))->capture_default_str();
  app.add_option("--submission-burst", options.submission_burst,
                 "Win submissions a player may send at once")
      ->check(CLI::Range(1.0, 100000.0))->capture_default_str();
  app.add_flag("--allow-loopback-photos", options.allow_loopback_photos,
               "Accept http://127.0.0.1 photo addresses (development)");
  app.add_option("--workers", options.workers, "Threads answering requests")
      ->check(CLI::Range(1, 256))->capture_default_str();
}

// The flag an issuer was given under decides the account kind of its tokens; the URL itself is not
// examined. An issuer repeated under a flag is added again.
identity::VerifierSettings verifier_settings(const ScoresOptions& options) {
  identity::VerifierSettings settings;
  settings.audience = options.audience;
  for (const auto& issuer : options.trust_google) {
    settings.issuers.push_back({issuer, identity::AccountKind::google});
  }
  for (const auto& issuer : options.trust_apple) {
    settings.issuers.push_back({issuer, identity::AccountKind::apple});
  }
  return settings;
}

// Reads the secret files, and may create the key secret, so the data folder must exist by now:
// serve makes it first. The first file that fails ends the work with `error` filled by the reader.
std::optional<ServiceSettings> service_settings(const ScoresOptions& options, std::string& error) {
  ServiceSettings settings;
  settings.submissions_per_minute = options.submissions_per_minute;
  settings.submission_burst = options.submission_burst;
  settings.allow_loopback_photos = options.allow_loopback_photos;
  // The two cases differ on a missing file. The default one in the data folder is made on first
  // use, while a file named by flag must already be there, so a mistyped path stops the start
  // instead of quietly bringing in a new secret that would change the opaque keys.
  const auto key_file = options.key_secret_file.empty() ? options.data / "opaque-key.secret"
                                                        : options.key_secret_file;
  auto key = options.key_secret_file.empty() ? read_or_make_secret_file(key_file, error)
                                             : read_secret_file(key_file, error);
  if (!key) return std::nullopt;
  settings.key_secret = *key;
  // Without this file the credential keeps its default, and serve logs a warning if that is empty.
  // A file that is named but unusable is an error.
  if (!options.service_credential_file.empty()) {
    auto credential = read_secret_file(options.service_credential_file, error);
    if (!credential) return std::nullopt;
    settings.service_credential = *credential;
  }
  return settings;
}

// Defaults the HTTP flags start from: listening on loopback, so other machines reach the server
// just when an address is configured or something forwards to it, and request bodies of at most 16
// * 1024 = 16384 bytes.
net::HttpSettings ScoresSettings::default_http() {
  net::HttpSettings http;
  http.listen = {"127.0.0.1", 8480};
  http.body_limit = 16 * 1024;
  http.server_name = "escoba-scores";
  return http;
}

// Used by main for the first parse and handed to the daemon for reloads, so a flag added here is
// known to both.
void define_scores_server(net::Daemon& daemon, ScoresSettings& settings) {
  daemon.add_http_options(settings.http);
  add_scores_options(daemon.cli(), settings.options);
}

void take_run_time_settings(const ScoresSettings& fresh, ScoresSettings& live, net::SettingChanges& changes) {
  // `a` is what the server runs with and `b` what was just read; swapping them would put the old
  // values back.
  ScoresOptions& a = live.options;
  const ScoresOptions& b = fresh.options;
  // These two reach `live` before the caller passes them on to the service's limiter, which reads
  // them from there.
  changes.take("submissions-per-minute", a.submissions_per_minute, b.submissions_per_minute);
  changes.take("submission-burst", a.submission_burst, b.submission_burst);
  // The values below were used up at start, by the listener, the store, the verifier or the worker
  // pool, so a new one has no effect on the running server. Each pair is given as running value,
  // then new value.
  changes.at_restart("listen", net::to_string(live.http.listen), net::to_string(fresh.http.listen));
  changes.at_restart("data", a.data.string(), b.data.string());
  changes.at_restart("database", a.database, b.database);
  changes.at_restart("database-connect-timeout", a.timeouts.connect_s, b.timeouts.connect_s);
  changes.at_restart("database-statement-timeout", a.timeouts.statement_ms, b.timeouts.statement_ms);
  changes.at_restart("database-pool-wait", a.timeouts.pool_wait_ms, b.timeouts.pool_wait_ms);
  changes.at_restart("trust-google", a.trust_google, b.trust_google);
  changes.at_restart("trust-apple", a.trust_apple, b.trust_apple);
  changes.at_restart("audience", a.audience, b.audience);
  changes.at_restart("service-credential-file", a.service_credential_file.string(),
                     b.service_credential_file.string());
  changes.at_restart("workers", a.workers, b.workers);
}

}  // namespace velmora::scores

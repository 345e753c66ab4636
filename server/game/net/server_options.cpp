/*
 * Binds the command-line flags to the settings structs and, on a reload, sorts the differences
 * into values a running server takes over and values that wait for a restart. The add functions
 * give CLI11 references to the fields, so the structs must outlive the parsing, and what the
 * fields hold at registration serves as the default. The take functions then go through the fresh
 * settings field by field, reporting to one SettingChanges object, so a new flag needs a line
 * there as well as its registration.
 */
#include "server/game/net/server_options.h"

namespace velmora::server::game {
namespace {

// Accepts 1 ms to one hour. The bounds are spelled as TimeMs so that the range check works in the
// type of the field. capture_default_str() copies the present value into the help text, so the
// field must hold its default before this call.
void add_ms(CLI::App& app, const std::string& flag, TimeMs& value, const std::string& what) {
  app.add_option(flag, value, what + " (ms)")->check(CLI::Range(TimeMs{1}, TimeMs{3'600'000}))->capture_default_str();
}

// The flag is a plain number while the field is a chrono duration, so a callback converts it;
// without the flag the field keeps its default. The help default is written out by hand, because a
// callback option has no variable for CLI11 to read it from. The range is 10 ms to ten minutes.
void add_duration(CLI::App& app, const std::string& flag, std::chrono::milliseconds& value, const std::string& what) {
  app.add_option_function<std::int64_t>(
         flag, [&value](std::int64_t ms) { value = std::chrono::milliseconds(ms); }, what + " (ms)")
      ->check(CLI::Range(std::int64_t{10}, std::int64_t{600'000}))
      ->default_str(std::to_string(value.count()));
}

// A count of zero is refused, since PositiveNumber accepts only values above it. On a reload,
// take_zone() can change the user limit and the time limits, but lobby capacity and rooms per
// group hold until a restart.
void add_zone_options(CLI::App& app, ZoneSettings& z) {
  app.add_option("--max-users", z.max_users, "Logged-in users in the zone")->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--lobby-capacity", z.lobby_capacity, "Users in \"The Lobby\" at once")
      ->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--rooms-per-group", z.rooms_per_group, "Game rooms in each public group")
      ->check(CLI::Range(1, 1000))->capture_default_str();
  add_ms(app, "--turn-warning", z.turn_warning, "A turn this long warns the slow player");
  add_ms(app, "--turn-limit", z.turn_limit, "A turn this long makes the computer play");
  add_ms(app, "--substitute-after", z.substitute_after, "Then the server plays if the device does not");
  add_ms(app, "--signal-limit", z.signal_limit, "A progress signal awaited this long expels");
  add_ms(app, "--expel-after", z.expel_after, "Heartbeat trouble this long expels");
  add_ms(app, "--invitation-limit", z.invitation_limit, "An unanswered invitation ends");
  add_ms(app, "--rejoin-limit", z.rejoin_limit, "A dropped player may come back this long");
  app.add_flag("--allow-loopback-photos", z.allow_loopback_photos,
               "Accept http photo addresses on loopback (local play); otherwise https only");
}

void add_edge_options(CLI::App& app, EdgeLimits& l) {
  // From 256 bytes to 1 MiB (1 << 20).
  app.add_option("--max-frame-bytes", l.decode.max_bytes, "Largest WebSocket frame")
      ->check(CLI::Range(std::size_t{256}, std::size_t{1} << 20))->capture_default_str();
  app.add_option("--rate", l.rate_per_second, "Requests a second per connection")->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--burst", l.rate_burst, "Requests at once per connection")->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--max-queued-events", l.max_queued_events, "Unwritten events before a connection is dropped")
      ->check(CLI::PositiveNumber)->capture_default_str();
  // From 64 KiB (64 << 10 is 65536) to 1 GiB. This bounds the bytes in the queue, the flag before
  // it the number of events; the two are set independently.
  app.add_option("--max-queued-bytes", l.max_queued_bytes, "Unwritten bytes before a connection is dropped")
      ->check(CLI::Range(std::size_t{64} << 10, std::size_t{1} << 30))->capture_default_str();
  add_duration(app, "--login-deadline", l.login.deadline, "A connection not logged in this long is closed");
  app.add_option("--max-waiting-logins", l.login.max_waiting, "Connections not logged in yet, in all")
      ->check(CLI::PositiveNumber)->capture_default_str();
  // Behind a proxy the connections share the proxy's address, so the smaller limit would bind for
  // everybody: with 100 in all and 10 per address, 10 waiting logins would fill it.
  app.add_option("--max-waiting-per-address", l.login.max_per_address,
                 "Connections not logged in yet from one address (behind a proxy: as many as in all)")
      ->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--max-pending-logins", l.max_pending_logins, "Logins waiting for their token check before more are refused")
      ->check(CLI::PositiveNumber)->capture_default_str();
  add_duration(app, "--heartbeat-interval", l.heartbeat_interval, "Ping every");
  add_duration(app, "--heartbeat-timeout", l.heartbeat_timeout, "Silence this long is connection trouble");
}

// The first wait must not be zero: retry_delay_ms() doubles it, and zero doubled stays zero, so a
// failing result would be posted again without a pause. The two waits are not checked against each
// other; a first wait of 5000 with a longest wait of 1000 gives 1000 from the first failure on, as
// the cap is applied last.
void add_report_options(CLI::App& app, RetrySettings& r) {
  app.add_option("--report-first-retry", r.first_retry_ms, "First wait before posting a result again (ms)")
      ->check(CLI::Range(std::int64_t{10}, std::int64_t{3'600'000}))->capture_default_str();
  app.add_option("--report-max-retry", r.max_retry_ms, "Longest wait between posts of a result (ms); doubles up to it")
      ->check(CLI::Range(std::int64_t{10}, std::int64_t{86'400'000}))->capture_default_str();
  app.add_option("--report-timeout", r.post_timeout_ms, "Longest wait for the score server's answer to a result (ms)")
      ->check(CLI::Range(std::int64_t{50}, std::int64_t{600'000}))->capture_default_str();
  // The flag counts seconds but the field milliseconds, hence the callback and the division for
  // the help text: the default of 604800000 ms is shown as 604800. The upper bound is 366 days,
  // which in milliseconds still fits the 64-bit field with ease.
  app.add_option_function<std::int64_t>(
         "--report-give-up-after", [&r](std::int64_t s) { r.give_up_after_ms = s * 1000; },
         "A result never acknowledged this long is dropped (s)")
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{366} * 86'400))
      ->default_str(std::to_string(r.give_up_after_ms / 1000));
}

// The two flags require each other, so a node cannot join without a name, nor have a name without
// a cluster.
void add_cluster_options(CLI::App& app, ClusterSettings& c) {
  auto* redis = app.add_option("--cluster", c.redis, "Join the cluster on this Redis, redis://HOST:PORT[/DB]");
  app.add_option("--node-id", c.node_id, "This node's name in the cluster, unique")
      ->check(CLI::Validator(
          [](std::string& id) -> std::string {
            // A CLI11 validator returns an empty string to accept and a message to refuse. So
            // "node-7" passes, while "node.7", an empty name and one of 33 characters are refused.
            const bool fits = !id.empty() && id.size() <= 32 &&
                              id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                                  std::string::npos;
            return fits ? "" : "1 to 32 letters, digits, '-' or '_'";
          },
          "NAME"))
      ->needs(redis);
  // This looks the option up by its name, so it must come after --node-id has been added.
  redis->needs("--node-id");
  add_ms(app, "--lease-ms", c.lease_ms, "A game's lease lasts this long unless renewed");
}

}  // namespace

// Only --trust-google is required here. The nested structs get their flags from the helpers above,
// each bound to the matching member of `o`.
void add_server_options(CLI::App& app, ServerOptions& o) {
  app.add_option("--trust-google", o.trust_google, "Issuer URL whose ID tokens are Google accounts")->required();
  app.add_option("--trust-apple", o.trust_apple, "Issuer URL whose ID tokens are Apple accounts");
  app.add_option("--audience", o.audience, "Audience the ID tokens must name")->capture_default_str();
  app.add_option("--game-logs", o.game_logs, "Folder for one JSON Lines file a finished game");
  app.add_option("--scores-url", o.scores_url, "Score server that records online results");
  // The check covers the file's existence alone; read_service_credential() judges its content when
  // it is read.
  app.add_option("--service-credential-file", o.service_credential_file,
                 "File holding this server's credential for the score server")->check(CLI::ExistingFile);
  app.add_option("--data", o.data, "Data folder: results wait here (outbox.sqlite) until the score server has them; in a cluster they wait in Redis");
  add_report_options(app, o.report_retry);
  app.add_option("--verifier-threads", o.verifier_threads, "Threads checking login tokens")
      ->check(CLI::Range(1, 64))->capture_default_str();
  app.add_option("--stop-grace", o.stop_grace_s,
                 "At SIGTERM, the longest wait for players to close and leases to go before exiting anyway (s)")
      ->check(CLI::Range(3, 600))->capture_default_str();
  add_zone_options(app, o.zone);
  add_cluster_options(app, o.cluster);
  add_edge_options(app, o.limits);
}

}  // namespace velmora::server::game

namespace velmora::server::game {

// These values are the default initializer of GameServerSettings::http, so they are in place
// before define_game_server() registers the flags. A new settings object therefore starts from
// port 9933 as well.
net::HttpSettings GameServerSettings::default_http() {
  net::HttpSettings http;
  http.listen.port = 9933;
  http.server_name = "escoba-server";
  return http;
}

// Both calls bind flags to fields of `settings`, which must stay at the same address until parsing
// is over.
void define_game_server(net::Daemon& daemon, GameServerSettings& settings) {
  daemon.add_http_options(settings.http);
  add_server_options(daemon.cli(), settings.options);
}

namespace {

// `live` is the struct the zone is running with. The two values noted for a restart are not
// written by this code, so `live` still holds what the zone started with and can serve as the base
// for comparison.
void take_zone(ZoneSettings& live, const ZoneSettings& fresh, net::SettingChanges& changes) {
  changes.take("max-users", live.max_users, fresh.max_users);
  changes.take("turn-warning", live.turn_warning, fresh.turn_warning);
  changes.take("turn-limit", live.turn_limit, fresh.turn_limit);
  changes.take("substitute-after", live.substitute_after, fresh.substitute_after);
  changes.take("signal-limit", live.signal_limit, fresh.signal_limit);
  changes.take("expel-after", live.expel_after, fresh.expel_after);
  changes.take("invitation-limit", live.invitation_limit, fresh.invitation_limit);
  changes.take("rejoin-limit", live.rejoin_limit, fresh.rejoin_limit);
  changes.at_restart("lobby-capacity", live.lobby_capacity, fresh.lobby_capacity);
  changes.at_restart("rooms-per-group", live.rooms_per_group, fresh.rooms_per_group);
}

// Frame, rate, queue and heartbeat limits go into the live struct; the login ones are only noted
// for a restart.
void take_edge(EdgeLimits& live, const EdgeLimits& fresh, net::SettingChanges& changes) {
  changes.take("max-frame-bytes", live.decode.max_bytes, fresh.decode.max_bytes);
  changes.take("rate", live.rate_per_second, fresh.rate_per_second);
  changes.take("burst", live.rate_burst, fresh.rate_burst);
  changes.take("max-queued-events", live.max_queued_events, fresh.max_queued_events);
  changes.take("max-queued-bytes", live.max_queued_bytes, fresh.max_queued_bytes);
  changes.take("heartbeat-interval", live.heartbeat_interval, fresh.heartbeat_interval);
  changes.take("heartbeat-timeout", live.heartbeat_timeout, fresh.heartbeat_timeout);
  changes.at_restart("max-pending-logins", live.max_pending_logins, fresh.max_pending_logins);
  // The login gate keeps its own copy from the start.
  changes.at_restart("login-deadline", live.login.deadline, fresh.login.deadline);
  // Writing these into `live` would not reach the gate's copy, and would hide the difference from
  // the next reload.
  changes.at_restart("max-waiting-logins", live.login.max_waiting, fresh.login.max_waiting);
  changes.at_restart("max-waiting-per-address", live.login.max_per_address, fresh.login.max_per_address);
}

}  // namespace

// The zone and edge are compared with their live values, the remaining options with those at start
// rather than those of the previous reload. So an audience changed from A to B and later back to A
// compares equal again, as the running server has used A throughout.
void take_run_time_settings(const GameServerSettings& started, const GameServerSettings& fresh, ZoneSettings& zone,
                            EdgeLimits& limits, net::SettingChanges& changes) {
  take_zone(zone, fresh.options.zone, changes);
  take_edge(limits, fresh.options.limits, changes);
  // Short names for the options at start (a) and the newly read ones (b); neither is modified.
  const ServerOptions& a = started.options;
  const ServerOptions& b = fresh.options;
  changes.at_restart("listen", net::to_string(started.http.listen), net::to_string(fresh.http.listen));
  changes.at_restart("tls-cert", started.http.tls_certificate, fresh.http.tls_certificate);
  changes.at_restart("trust-google", a.trust_google, b.trust_google);
  changes.at_restart("trust-apple", a.trust_apple, b.trust_apple);
  changes.at_restart("audience", a.audience, b.audience);
  changes.at_restart("game-logs", a.game_logs, b.game_logs);
  changes.at_restart("scores-url", a.scores_url, b.scores_url);
  changes.at_restart("service-credential-file", a.service_credential_file, b.service_credential_file);
  changes.at_restart("data", a.data, b.data);
  changes.at_restart("cluster", a.cluster.redis, b.cluster.redis);
  changes.at_restart("node-id", a.cluster.node_id, b.cluster.node_id);
}

}  // namespace velmora::server::game

#pragma once
// The game server's own flags, beside the shared HTTP ones: trusted issuers,
// the game-log folder, the score server, and every zone and edge limit.

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "server/game/core/cluster_settings.h"
#include "server/game/core/zone_settings.h"
#include "server/game/net/edge_limits.h"
#include "server/game/net/result_sender.h"
#include "server/net/daemon.h"
#include "server/net/setting_changes.h"

namespace velmora::server::game {

struct ServerOptions {
  std::string trust_google;             // issuer URL of Google-kind tokens
  std::string trust_apple;              // issuer URL of Apple-kind tokens; may be empty
  std::string audience = "velmora-escoba";
  std::string game_logs;                // folder for one JSON Lines file a game; empty: none
  std::string scores_url;               // score server base; empty: results only logged
  std::string service_credential_file;  // the score server's credential for this server
  std::string data;                     // data folder (the result outbox); needed with scores_url
  RetrySettings report_retry;
  int verifier_threads = 2;
  int stop_grace_s = 5;                 // a stop that has not finished by then ends anyway
  ZoneSettings zone;
  ClusterSettings cluster;
  EdgeLimits limits;
};

void add_server_options(CLI::App& app, ServerOptions& options);

// Everything escoba-server reads at start, with its defaults.
struct GameServerSettings {
  net::HttpSettings http = default_http();
  ServerOptions options;

  static net::HttpSettings default_http();
};

void define_game_server(net::Daemon& daemon, GameServerSettings& settings);

// What a reload may change in a running zone and edge: the zone's time
// limits and user limit, the edge's rate, queue, login and heartbeat limits.
// `zone` and `limits` are the live ones; the rest is noted for a restart.
void take_run_time_settings(const GameServerSettings& started, const GameServerSettings& fresh, ZoneSettings& zone,
                            EdgeLimits& limits, net::SettingChanges& changes);

}  // namespace velmora::server::game

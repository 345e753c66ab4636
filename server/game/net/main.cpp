// escoba-server: the multiplayer game server. One process, one io thread for
// the zone, every WebSocket and, in a cluster, Redis (the zone is
// single-threaded by design); a small pool checking login tokens.

#include <boost/asio/io_context.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "server/game/cluster/cluster_lobby_directory.h"
#include "server/game/cluster/cluster_node.h"
#include "server/game/cluster/node_relay.h"
#include "server/game/cluster/user_numbers.h"
#include "server/game/cluster/redis_address.h"
#include "server/game/cluster/redis_result_outbox.h"
#include "server/game/net/game_hub.h"
#include "server/game/net/game_records.h"
#include "server/game/net/secure_random.h"
#include "server/game/net/server_options.h"
#include "server/game/net/hub_figures.h"
#include "server/game/net/verifier_setup.h"
#include "server/game/net/plain_websocket_session.h"
#include "server/game/net/websocket_session.h"
#include "server/net/daemon.h"
#include "server/net/http_server.h"

namespace game = velmora::server::game;
namespace vnet = velmora::net;

namespace {

std::optional<std::filesystem::path> game_log_folder(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) return std::nullopt;
  return std::filesystem::path(folder);
}

game::TimeMs unix_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Ready: worth sending players to (not stopping, and in a cluster, Redis
// answers); /healthz only says the process is alive. /metrics is the edge's.
vnet::Response status_page(game::GameHub& hub, const game::ClusterNode* node, const vnet::Request& request) {
  if (request.target() == "/readyz") {
    const bool ready = !hub.draining() && (!node || node->ready());
    return vnet::text_response(request, ready ? vnet::http::status::ok : vnet::http::status::service_unavailable,
                               ready ? "ready\n" : "not ready\n");
  }
  return vnet::text_response(request, vnet::http::status::not_found, "not found\n");
}

// Results waiting for the score server, and the age of the oldest (0 when
// none wait); read on the io thread that serves /metrics.
void publish_outbox(vnet::MetricsRegistry& metrics, game::ResultReporter& reporter) {
  const auto depth = [&reporter] { return reporter.outbox_depth().value_or(game::OutboxDepth{}); };
  metrics.read_at_scrape("escoba_result_outbox_pending", "Results waiting for the score server", "gauge",
                         [depth] { return static_cast<double>(depth().pending); });
  metrics.read_at_scrape("escoba_result_outbox_oldest_age_seconds", "Age of the oldest waiting result", "gauge",
                         [depth] {
                           const auto d = depth();
                           return d.pending > 0 ? std::max<double>(0, (unix_ms() - d.oldest_created_ms) / 1000) : 0;
                         });
}

// Players of this node held on others, and of others held here.
void publish_relay(vnet::MetricsRegistry& metrics, const game::NodeRelay& relay) {
  metrics.read_at_scrape("escoba_cluster_players_carried", "Players connected here whose user another node holds",
                         "gauge", [&relay] { return static_cast<double>(relay.carried()); });
  metrics.read_at_scrape("escoba_cluster_players_hosted", "Players connected to another node whose user is held here",
                         "gauge", [&relay] { return static_cast<double>(relay.hosted()); });
}

void serve_websockets(vnet::HttpServer& server, game::GameHub& hub, boost::asio::io_context& io) {
  auto commons = std::make_shared<game::PlainSessionCommons>(io.get_executor(), hub.limits().heartbeat_interval);
  server.on_upgrade([&hub, commons](vnet::PlainStream&& stream, vnet::Request&& request) {
    // A bare socket under the WebSocket: the session keeps its own heartbeat
    // and limits, so the timed stream's bookkeeping on every read and write
    // buys nothing here.
    std::make_shared<game::PlainWebSocketSession>(stream.release_socket(), hub, hub.limits(), commons)
        ->run(std::move(request));
  });
  server.on_tls_upgrade([&hub](vnet::TlsStream&& stream, vnet::Request&& request) {
    std::make_shared<game::WebSocketSession<vnet::TlsStream>>(std::move(stream), hub, hub.limits())
        ->run(std::move(request));
  });
}

// SIGHUP: the zone's and the edge's limits change on the io thread, the only
// one that reads them.
void reload_limits(vnet::Daemon& daemon, const game::GameServerSettings& started, game::GameHub& hub) {
  daemon.reload_with<game::GameServerSettings>(
      {}, game::define_game_server,
      [&started, &hub](const game::GameServerSettings& fresh, vnet::SettingChanges& changes) {
        game::ZoneSettings zone = hub.zone().settings();
        game::EdgeLimits limits = hub.limits();
        game::take_run_time_settings(started, fresh, zone, limits, changes);
        hub.zone().retune(zone);
        hub.retune(limits);
      });
}

// In a cluster that reports results, they wait in its Redis, where any
// live node sends what another owed. The address is checked with the rest
// of --cluster later.
std::unique_ptr<game::ResultOutbox> shared_outbox(const game::ServerOptions& options) {
  if (options.cluster.redis.empty() || options.scores_url.empty()) return nullptr;
  std::string ignored;
  auto address = game::parse_redis_address(options.cluster.redis, ignored);
  if (!address) return nullptr;
  const std::int64_t claim_ms = 2 * options.report_retry.post_timeout_ms + 1000;
  return std::make_unique<game::RedisResultOutbox>(*address, claim_ms, unix_ms);
}

// With --cluster: its Redis connection, the shared lobby directory and the
// node, all on `io`.
struct Cluster {
  // Commands; and one connection for each channel listened to.
  std::unique_ptr<game::RedisConnection> redis, logins, lobby, mailbox;
  std::unique_ptr<game::ClusterLobbyDirectory> directory;
  std::unique_ptr<game::ClusterNode> node;
  std::unique_ptr<game::NodeRelay> relay;
};

std::optional<Cluster> cluster_of(boost::asio::io_context& io, const game::ClusterSettings& settings,
                                  std::string& error) {
  if (settings.redis.empty()) return std::nullopt;
  auto address = game::parse_redis_address(settings.redis, error);
  if (!address) {
    error = "--cluster: " + error;
    return std::nullopt;
  }
  Cluster c;
  c.redis = std::make_unique<game::RedisConnection>(io, *address);
  c.logins = std::make_unique<game::RedisConnection>(io, *address);
  c.lobby = std::make_unique<game::RedisConnection>(io, *address);
  c.mailbox = std::make_unique<game::RedisConnection>(io, *address);
  c.directory =
      std::make_unique<game::ClusterLobbyDirectory>(io, *c.redis, *c.lobby, settings.node_id, settings.lease_ms);
  spdlog::info("node {} joining the cluster on {}:{}", settings.node_id, address->host, address->port);
  return c;
}

void join(Cluster& c, boost::asio::io_context& io, game::GameHub& hub, game::Zone& zone,
          const game::ClusterSettings& settings) {
  c.node = std::make_unique<game::ClusterNode>(io, *c.redis, *c.logins, hub, zone, settings, unix_ms() - hub.now());
  auto* directory = c.directory.get();
  c.relay = std::make_unique<game::NodeRelay>(io, *c.redis, *c.mailbox, hub, settings.node_id, settings.lease_ms,
                                              [directory](const std::string& node) { return directory->alive(node); });
  auto* relay = c.relay.get();
  c.directory->connect([&hub](const game::ClusterLobbyDirectory::Change& change) { hub.apply(change); },
                       [&zone](int group) { return zone.group_listing(group); },
                       [relay](game::UserMove move) { relay->send_away(std::move(move)); });
  zone.record_games(true);
  zone.number_users_from(game::first_user_id(settings.node_id));
  hub.set_hooks(c.node.get());
  hub.set_relay(relay);
  c.node->carry_logins(relay);
  c.relay->start();
  c.redis->start();
  c.directory->start();
  c.node->start();
}

}  // namespace

int main(int argc, char** argv) {
  game::GameServerSettings settings;
  vnet::Daemon daemon("escoba-server",
                      "Velmora Escoba's multiplayer game server: zone \"escoba\" over WebSocket, "
                      "with /healthz, /readyz and /metrics on the same port.");
  game::define_game_server(daemon, settings);
  if (auto code = daemon.parse(argc, argv)) return *code;
  const game::ServerOptions& options = settings.options;
  if (settings.http.threads != 1) spdlog::warn("the game server runs one io thread; --threads ignored");
  settings.http.threads = 1;
  daemon.stop_grace = std::chrono::seconds(options.stop_grace_s);

  auto folder = game_log_folder(options.game_logs);
  if (!options.game_logs.empty() && !folder) return vnet::Daemon::fail("--game-logs: cannot use " + options.game_logs);
  std::string error;
  auto verifier = game::make_token_verifier(options, error);
  if (!verifier) return vnet::Daemon::fail(error);
  auto reporter = game::make_result_reporter(options, error, shared_outbox(options));
  if (!reporter) return vnet::Daemon::fail(error);

  boost::asio::io_context io(1);
  game::LoginVerifier logins(*verifier, options.verifier_threads, options.limits.max_pending_logins);
  game::GameRecords records(folder, *reporter);
  game::SecureRandom random;
  error.clear();
  auto cluster = cluster_of(io, options.cluster, error);
  if (!cluster && !error.empty()) return vnet::Daemon::fail(error);
  auto zone = cluster ? std::make_unique<game::Zone>(options.zone, random, records, *cluster->directory)
                      : std::make_unique<game::Zone>(options.zone, random, records);
  game::GameHub hub(io, *zone, logins, options.limits);
  hub.on_login([&reporter](const velmora::identity::VerifiedIdentity& who) { reporter->logged_in(who); });
  if (cluster) join(*cluster, io, hub, *zone, options.cluster);
  const game::ClusterNode* node = cluster ? cluster->node.get() : nullptr;

  vnet::HttpServer server(io, settings.http);
  server.name_endpoints({"/readyz"});
  game::publish_game_figures(server.metrics(), hub);
  publish_outbox(server.metrics(), *reporter);
  if (cluster) publish_relay(server.metrics(), *cluster->relay);
  server.handle([&hub, node](const vnet::Request& r) { return status_page(hub, node, r); });
  serve_websockets(server, hub, io);
  reload_limits(daemon, settings, hub);
  // Once every player has been told and closed, and in a cluster every lease
  // released, nothing is left to wait for.
  return daemon.run(io, server, [&hub, &io, &cluster] {
    auto left = std::make_shared<int>(cluster ? 2 : 1);
    auto one_done = [&io, left] {
      if (--*left == 0) io.stop();
    };
    hub.shut_down(one_done);
    if (!cluster) return;
    cluster->directory->leave();
    cluster->node->stop(one_done);
  });
}

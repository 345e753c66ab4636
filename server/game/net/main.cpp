// escoba-server: the multiplayer game server. One process, one io thread for
// the zone, every WebSocket and, in a cluster, Redis (the zone is
// single-threaded by design); a small pool checking login tokens.

#include <boost/asio/io_context.hpp>
#include <spdlog/spdlog.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "server/game/cluster/cluster_node.h"
#include "server/game/cluster/redis_address.h"
#include "server/game/net/game_hub.h"
#include "server/game/net/game_records.h"
#include "server/game/net/secure_random.h"
#include "server/game/net/server_options.h"
#include "server/game/net/status_pages.h"
#include "server/game/net/verifier_setup.h"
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
// answers); /healthz only says the process is alive.
vnet::Response status_page(game::GameHub& hub, game::ResultReporter& reporter, const game::ClusterNode* node,
                           const vnet::Request& request) {
  if (request.target() == "/readyz") {
    const bool ready = !hub.draining() && (!node || node->ready());
    return vnet::text_response(request, ready ? vnet::http::status::ok : vnet::http::status::service_unavailable,
                               ready ? "ready\n" : "not ready\n");
  }
  if (request.target() == "/metrics")
    return vnet::text_response(request, vnet::http::status::ok,
                               game::metrics_page(hub.zone_metrics(), hub.edge_metrics()) +
                                   game::outbox_metrics(reporter.outbox_depth().value_or(game::OutboxDepth{}), unix_ms()));
  return vnet::text_response(request, vnet::http::status::not_found, "not found\n");
}

// With --cluster: the node, its Redis connection started on `io`.
struct Cluster {
  std::unique_ptr<game::RedisConnection> redis;
  std::unique_ptr<game::ClusterNode> node;
};

std::optional<Cluster> join_cluster(boost::asio::io_context& io, game::GameHub& hub, game::Zone& zone,
                                    const game::ClusterSettings& settings, std::string& error) {
  auto address = game::parse_redis_address(settings.redis, error);
  if (!address) {
    error = "--cluster: " + error;
    return std::nullopt;
  }
  Cluster c;
  c.redis = std::make_unique<game::RedisConnection>(io, *address);
  c.node = std::make_unique<game::ClusterNode>(io, *c.redis, hub, zone, settings, unix_ms() - hub.now());
  zone.record_games(true);
  hub.set_hooks(c.node.get());
  c.redis->start();
  c.node->start();
  spdlog::info("node {} joining the cluster on {}:{}", settings.node_id, address->host, address->port);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  vnet::HttpSettings http;
  http.listen.port = 9933;
  http.server_name = "escoba-server";
  game::ServerOptions options;
  vnet::Daemon daemon("escoba-server",
                      "Velmora Escoba's multiplayer game server: zone \"escoba\" over WebSocket, "
                      "with /healthz and /metrics on the same port.");
  daemon.add_http_options(http);
  game::add_server_options(daemon.cli(), options);
  if (auto code = daemon.parse(argc, argv)) return *code;
  if (http.threads != 1) spdlog::warn("the game server runs one io thread; --threads ignored");
  http.threads = 1;

  auto folder = game_log_folder(options.game_logs);
  if (!options.game_logs.empty() && !folder) return vnet::Daemon::fail("--game-logs: cannot use " + options.game_logs);
  std::string error;
  auto verifier = game::make_token_verifier(options, error);
  if (!verifier) return vnet::Daemon::fail(error);
  auto reporter = game::make_result_reporter(options, error);
  if (!reporter) return vnet::Daemon::fail(error);

  boost::asio::io_context io(1);
  game::LoginVerifier logins(*verifier, options.verifier_threads, options.limits.max_pending_logins);
  game::GameRecords records(folder, *reporter);
  game::SecureRandom random;
  game::Zone zone(options.zone, random, records);
  game::GameHub hub(io, zone, logins, options.limits);
  hub.on_login([&reporter](const velmora::identity::VerifiedIdentity& who) { reporter->logged_in(who); });
  std::optional<Cluster> cluster;
  if (!options.cluster.redis.empty()) {
    cluster = join_cluster(io, hub, zone, options.cluster, error);
    if (!cluster) return vnet::Daemon::fail(error);
  }
  const game::ClusterNode* node = cluster ? cluster->node.get() : nullptr;

  vnet::HttpServer server(io, http);
  server.handle([&hub, &reporter, node](const vnet::Request& r) { return status_page(hub, *reporter, node, r); });
  server.on_upgrade([&hub](vnet::PlainStream&& stream, vnet::Request&& request) {
    // A bare socket under the WebSocket: the session keeps its own heartbeat
    // and limits, so the timed stream's bookkeeping on every read and write
    // buys nothing here.
    std::make_shared<game::WebSocketSession<boost::asio::ip::tcp::socket>>(stream.release_socket(), hub, hub.limits())
        ->run(std::move(request));
  });
  server.on_tls_upgrade([&hub](vnet::TlsStream&& stream, vnet::Request&& request) {
    std::make_shared<game::WebSocketSession<vnet::TlsStream>>(std::move(stream), hub, hub.limits())
        ->run(std::move(request));
  });
  // Once every player has been told and closed, and in a cluster every lease
  // released, nothing is left to wait for.
  return daemon.run(io, server, [&hub, &io, &cluster] {
    auto left = std::make_shared<int>(cluster ? 2 : 1);
    auto one_done = [&io, left] {
      if (--*left == 0) io.stop();
    };
    hub.shut_down(one_done);
    if (cluster) cluster->node->stop(one_done);
  });
}

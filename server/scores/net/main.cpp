// escoba-scores: the score server daemon. Answers the app's score requests
// and the game server's online results over HTTP, on SQLite in the data
// folder or on PostgreSQL. Requests are answered on a pool of worker
// threads, since checking a token may wait on fetching an issuer's keys.

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <spdlog/spdlog.h>

#include <chrono>

#include "identity/id_token_verifier.h"
#include "server/net/daemon.h"
#include "server/scores/net/net_exchange.h"
#include "server/scores/store/open_score_store.h"
#include "server/scores/net/scores_options.h"

namespace {

using namespace velmora;

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A folder the server makes is its owner's alone: the store holds e-mails.
bool make_data_folder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (std::filesystem::create_directories(folder, ec)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  }
  if (ec) error = "cannot make the data folder " + folder.string() + ": " + ec.message();
  return !ec;
}

// SIGHUP: the submission limits; the limiter takes them under its lock.
void reload_limits(net::Daemon& daemon, scores::ScoresSettings& live, scores::ScoresService& service) {
  daemon.reload_with<scores::ScoresSettings>(
      {}, scores::define_scores_server,
      [&live, &service](const scores::ScoresSettings& fresh, net::SettingChanges& changes) {
        scores::take_run_time_settings(fresh, live, changes);
        service.retune_submissions(live.options.submissions_per_minute, live.options.submission_burst);
      });
}

int serve(net::Daemon& daemon, scores::ScoresSettings& live) {
  const net::HttpSettings& http = live.http;
  const scores::ScoresOptions& options = live.options;
  std::string error;
  if (!make_data_folder(options.data, error)) return net::Daemon::fail(error);
  auto settings = scores::service_settings(options, error);
  if (!settings) return net::Daemon::fail(error);
  settings->etag_prefix = std::to_string(now_ms());
  if (settings->service_credential.empty()) {
    spdlog::warn("no service credential: online results will be refused");
  }
  if (options.trust_google.empty() && options.trust_apple.empty()) {
    return net::Daemon::fail("no trusted issuer: give --trust-google or --trust-apple");
  }
  auto store = scores::open_score_store(options.database, options.data, error, options.timeouts);
  if (!store) return net::Daemon::fail(error);
  auto verifier = identity::make_network_verifier(scores::verifier_settings(options));
  scores::ScoresService service(*store, *verifier, *settings, now_ms);

  boost::asio::io_context io;
  net::HttpServer server(io, http);
  server.name_endpoints(scores::edge_endpoints());
  reload_limits(daemon, live, service);
  boost::asio::thread_pool workers(static_cast<std::size_t>(options.workers));
  server.handle_async([&](const net::Request& request, net::Reply reply) {
    boost::asio::post(workers, [&service, request, reply = std::move(reply)] {
      reply(scores::to_net(request, service.handle(scores::from_net(request))));
    });
  });
  spdlog::info("scores kept in {}", options.database.empty() ? "SQLite" : "PostgreSQL");
  const int code = daemon.run(io, server);
  workers.join();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  net::Daemon daemon("escoba-scores",
                     "Score server of Velmora Escoba: wins, rankings, Apple profiles; /healthz and /metrics.");
  scores::ScoresSettings settings;
  scores::define_scores_server(daemon, settings);
  if (auto code = daemon.parse(argc, argv)) return *code;
  return serve(daemon, settings);
}

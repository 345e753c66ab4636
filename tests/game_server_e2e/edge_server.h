#pragma once
// The game server's edge in the test's own process, on 127.0.0.1 with a
// free port: the real hub, sessions and zone, with a token verifier that
// accepts "good:SUBJECT" (the verifier is tested with the identity library;
// here the edge's handling of its answers is the point). Game records go to
// the fixture's own temporary folder.

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <filesystem>
#include <future>
#include <thread>

#include "rules/random_source.h"
#include "server/game/net/game_hub.h"
#include "server/game/net/game_records.h"
#include "server/game/net/plain_websocket_session.h"
#include "server/net/http_server.h"

namespace velmora::testing {

class PrefixVerifier final : public identity::TokenVerifier {
 public:
  identity::VerifyResult verify(std::string_view token, std::int64_t now) override {
    if (!token.starts_with("good:")) return identity::VerifyFailure{"signature does not verify"};
    identity::VerifiedIdentity who;
    who.issuer = "http://127.0.0.1/test";
    who.subject = std::string(token.substr(5));
    who.name = "Jugador " + who.subject;
    who.expires_at = now + 3600;
    return who;
  }
};

// Scripted players answer at once, far faster than the app's animations.
inline server::game::EdgeLimits fast_players() {
  server::game::EdgeLimits limits;
  limits.rate_per_second = limits.rate_burst = 100000;
  return limits;
}

class EdgeServer {
 public:
  explicit EdgeServer(server::game::EdgeLimits limits = {}, server::game::ZoneSettings zone = {})
      : folder_(std::filesystem::temp_directory_path() / ("escoba-edge-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(counter()++))),
        logins_(verifier_, 1, 100),
        records_((std::filesystem::create_directories(folder_), folder_), reporter_),
        zone_(zone, random_, records_),
        hub_(io_, zone_, logins_, limits),
        commons_(std::make_shared<server::game::PlainSessionCommons>(io_.get_executor(), limits.heartbeat_interval)),
        server_(io_, settings()) {
    server_.on_upgrade([this](net::PlainStream&& s, net::Request&& r) {
      std::make_shared<server::game::PlainWebSocketSession>(s.release_socket(), hub_, hub_.limits(), commons_)
          ->run(std::move(r));
    });
    started_ = !server_.start().has_value();
    thread_ = std::thread([this] { io_.run(); });
  }

  ~EdgeServer() {
    boost::asio::post(io_, [this] { server_.stop(); });
    io_.stop();
    thread_.join();
    std::filesystem::remove_all(folder_);
  }

  bool started() const { return started_; }
  unsigned short port() const { return server_.local_address().port; }
  const std::filesystem::path& folder() const { return folder_; }

  // What SIGTERM does in the daemon.
  void shut_down() {
    std::promise<void> done;
    boost::asio::post(io_, [&] {
      hub_.shut_down();
      done.set_value();
    });
    done.get_future().wait();
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  static net::HttpSettings settings() {
    net::HttpSettings s;
    s.listen = {"127.0.0.1", 0};
    return s;
  }

  std::filesystem::path folder_;
  boost::asio::io_context io_;
  PrefixVerifier verifier_;
  server::game::LoginVerifier logins_;
  server::game::LoggingResultReporter reporter_;
  server::game::GameRecords records_;
  escoba::seeded_random random_{7};
  server::game::Zone zone_;
  server::game::GameHub hub_;
  std::shared_ptr<server::game::PlainSessionCommons> commons_;
  net::HttpServer server_;
  bool started_ = false;
  std::thread thread_;
};

}  // namespace velmora::testing

#pragma once
// The HTTP edge shared by escoba-idp, escoba-scores and escoba-server.
//
// Usage, in a server's main (see daemon.h for the command line):
//
//   velmora::net::HttpSettings http;              // --listen, --tls-cert, ...
//   velmora::net::Daemon daemon("escoba-x", "What it does.");
//   daemon.add_http_options(http);                 // or (http, subcommand)
//   if (auto code = daemon.parse(argc, argv)) return *code;  // help, version, bad usage
//   boost::asio::io_context io;
//   velmora::net::HttpServer server(io, http);
//   server.handle([&](const Request& r) { return core.answer(r); });    // on the io thread
//   // or: server.handle_async([&](const Request& r, Reply reply) { pool.post(...reply(res)...); });
//   server.on_upgrade([&](PlainStream&& s, Request&& r) { /* websocket::stream{std::move(s)}.async_accept(r) */ });
//   return daemon.run(io, server, [&] { /* tell clients we are going */ });
//
// daemon.run binds (unless already started), prints exactly one line
// "listening on HOST:PORT" to stdout once it accepts connections, and runs
// until SIGTERM or SIGINT. A server that must know its port before it can
// answer calls server.start() itself, then sets its handler, then
// daemon.run. GET /healthz
// answers 200 "ok" and GET /metrics the registry's figures (Prometheus text)
// before any handler. Requests larger than the body or header
// limit get 413 / 431, malformed ones 400; the connection then closes. A
// handler that throws gets the client a 500. Keep-alive follows the request.
// With both TLS files set every connection is HTTPS (and the upgrade goes to
// on_tls_upgrade); otherwise plain HTTP, meant for loopback.

#include <boost/asio/io_context.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/net/http_settings.h"
#include "server/net/http_types.h"

namespace velmora::net {

class MetricsRegistry;
struct ServerState;
class Listener;

class HttpServer {
 public:
  HttpServer(boost::asio::io_context& io, HttpSettings settings);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Set these before the io_context runs (before or just after start()).
  void handle(Handler handler);
  void handle_async(AsyncHandler handler);
  void on_upgrade(PlainUpgrade hook);
  void on_tls_upgrade(TlsUpgrade hook);

  // Loads the TLS files, binds and starts accepting. Empty on success, else
  // a message for the operator.
  std::optional<std::string> start();
  bool listening() const { return listener_ != nullptr; }
  // The bound address (the real port when 0 was asked), after start().
  ListenAddress local_address() const;
  // Stops accepting and closes idle connections; exchanges under way finish.
  void stop();

  const HttpSettings& settings() const;
  // Register figures before the io_context runs. Paths named here get their
  // own latency series; other paths count as "other".
  MetricsRegistry& metrics();
  void name_endpoints(const std::vector<std::string>& paths);

 private:
  boost::asio::io_context& io_;
  std::shared_ptr<ServerState> state_;
  std::shared_ptr<Listener> listener_;
};

}  // namespace velmora::net

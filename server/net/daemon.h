#pragma once
// The command line and life of a server process: CLI11 flags with --help and
// --version, a settings file (--settings FILE, CLI11's config format, keys
// are the long flag names; flags given on the command line win), logging to
// stderr at --log-level, and a run that ends cleanly on SIGTERM or SIGINT.
//
// Exit codes: 0 done, 2 bad usage, 1 a runtime failure (with a message).

#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "server/net/http_server.h"
#include "server/net/http_settings.h"

namespace velmora::net {

inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

class Daemon {
 public:
  Daemon(std::string name, std::string description);

  CLI::App& cli() { return app_; }
  // --listen, --tls-cert, --tls-key, --body-limit, --header-limit,
  // --idle-timeout, --threads; on a subcommand when one is given.
  void add_http_options(HttpSettings& settings, CLI::App* where = nullptr);

  // An exit code when the process should end now (help, version, bad usage);
  // empty to go on. Sets up logging.
  std::optional<int> parse(int argc, char** argv);

  // Starts the server (unless it is already listening) and serves until SIGTERM/SIGINT. on_stop runs first,
  // on an io thread, so a server can tell its clients; the io threads then
  // get stop_grace to finish before they are stopped.
  int run(boost::asio::io_context& io, HttpServer& server, std::function<void()> on_stop = {});

  // Logs the message and gives the runtime failure code.
  static int fail(const std::string& message);

  std::chrono::seconds stop_grace{5};

 private:
  CLI::App app_;
  std::string log_level_ = "info";
};

}  // namespace velmora::net

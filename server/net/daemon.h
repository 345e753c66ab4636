#pragma once
// The command line and life of a server process: CLI11 flags with --help and
// --version, a settings file (--settings FILE, CLI11's config format, keys
// are the long flag names; flags given on the command line win; a key that
// names no flag is an error), logging to stderr at --log-level (with journal
// priorities under systemd), and a run that ends cleanly on SIGTERM or
// SIGINT. SIGHUP reads the command line and settings file again and takes
// what may change at run time (see reload_with); it never ends the process.
//
// Exit codes: 0 done, 2 bad usage, 1 a runtime failure (with a message).

#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "server/net/http_server.h"
#include "server/net/http_settings.h"
#include "server/net/setting_changes.h"

namespace velmora::net {

inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

class Daemon {
 public:
  Daemon(std::string name, std::string description);

  CLI::App& cli() { return app_; }
  const std::string& name() const { return name_; }
  // --listen, --tls-cert, --tls-key, --body-limit, --header-limit,
  // --idle-timeout, --threads; on a subcommand when one is given.
  void add_http_options(HttpSettings& settings, CLI::App* where = nullptr);

  // An exit code when the process should end now (help, version, bad usage);
  // empty to go on. Sets up logging.
  std::optional<int> parse(int argc, char** argv);

  // What SIGHUP does: the same command line and settings file are parsed
  // into a fresh copy of the settings (from `defaults`, with the options
  // `define` adds, as at start); then `take` copies from it what may change
  // at run time (SettingChanges::take) and notes the rest. The log level is
  // taken here. Runs on an io thread; a reread that fails keeps everything.
  template <class Settings>
  void reload_with(Settings defaults, std::function<void(Daemon&, Settings&)> define,
                   std::function<void(const Settings&, SettingChanges&)> take) {
    reload_ = [this, defaults, define, take](SettingChanges& changes) -> std::optional<std::string> {
      Settings fresh = defaults;
      Daemon again(name_, description_);
      define(again, fresh);
      if (auto error = parse_again(again, changes)) return error;
      take(fresh, changes);
      return std::nullopt;
    };
  }

  // Starts the server (unless it is already listening) and serves until SIGTERM/SIGINT. on_stop runs first,
  // on an io thread, so a server can tell its clients; the io threads then
  // get stop_grace to finish before they are stopped.
  int run(boost::asio::io_context& io, HttpServer& server, std::function<void()> on_stop = {});

  // Logs the message and gives the runtime failure code.
  static int fail(const std::string& message);

  std::chrono::seconds stop_grace{5};

 private:
  std::optional<std::string> parse_quietly(int argc, char** argv);
  std::optional<std::string> parse_again(Daemon& fresh, SettingChanges& changes);
  void reload();
  void await_hangup(boost::asio::signal_set& hangups);

  std::string name_, description_;
  CLI::App app_;
  std::string log_level_ = "info";
  int argc_ = 0;
  char** argv_ = nullptr;
  std::function<std::optional<std::string>(SettingChanges&)> reload_;
};

}  // namespace velmora::net

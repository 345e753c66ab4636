#include "server/net/daemon.h"

#include <boost/asio/signal_set.hpp>
#include <spdlog/spdlog.h>

#include <condition_variable>
#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "server/net/server_logger.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif

namespace velmora::net {

Daemon::Daemon(std::string name, std::string description)
    : name_(std::move(name)), description_(std::move(description)), app_(description_, name_) {
  app_.set_version_flag("--version", std::string(app_.get_name()) + " " + VELMORA_VERSION);
  app_.set_config("--settings", "", "Settings file (CLI11 config format; keys are the long flag names)");
  app_.add_option("--log-level", log_level_, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))
      ->capture_default_str();
}

// The options hold references into settings, so it must outlive parse(); the defaults shown in
// help are the values it has at this call.
void Daemon::add_http_options(HttpSettings& settings, CLI::App* where) {
  CLI::App& app = where ? *where : app_;
  app.add_option_function<std::string>(
         "--listen",
         [&settings](const std::string& text) {
           auto address = parse_listen_address(text);
           if (!address) throw CLI::ValidationError("--listen", "expected HOST:PORT, got " + text);
           settings.listen = *address;
         },
         "Address to listen on, HOST:PORT (port 0: any free port)")
      ->default_str(to_string(settings.listen));
  app.add_option("--tls-cert", settings.tls_certificate, "TLS certificate chain (PEM); with --tls-key, HTTPS");
  app.add_option("--tls-key", settings.tls_key, "TLS private key (PEM)");
  app.add_option("--body-limit", settings.body_limit, "Largest request body in bytes")
      ->capture_default_str();
  app.add_option("--header-limit", settings.header_limit, "Largest request header in bytes")
      ->capture_default_str();
  app.add_option_function<int>(
         "--idle-timeout", [&settings](int seconds) { settings.idle_timeout = std::chrono::seconds(seconds); },
         "Seconds a silent connection stays open")
      ->check(CLI::Range(1, 3600))
      ->default_str(std::to_string(settings.idle_timeout.count()));
  app.add_option("--threads", settings.threads, "I/O threads")->check(CLI::Range(1, 256))->capture_default_str();
}

namespace {

// CLI11 takes unknown settings keys silently unless told, on each subcommand.
void refuse_unknown_keys(CLI::App& app) {
  app.allow_config_extras(CLI::config_extras_mode::error);
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) refuse_unknown_keys(*sub);
}

// CLI11 says "INI was not able to parse KEY"; the operator wants the file and the key.
std::string parse_error_message(CLI::App& app, const CLI::ParseError& e) {
  const std::string what = e.what();
  const std::string prefix = "INI was not able to parse ";
  if (dynamic_cast<const CLI::ConfigError*>(&e) == nullptr || what.rfind(prefix, 0) != 0) return what;
  const CLI::Option* settings = app.get_config_ptr();
  const std::string file = settings && settings->count() ? settings->as<std::string>() : "the settings file";
  return file + ": unknown key " + what.substr(prefix.size());
}

}  // namespace

std::optional<int> Daemon::parse(int argc, char** argv) {
  argc_ = argc;
  argv_ = argv;
  refuse_unknown_keys(app_);
  try {
    app_.parse(argc, argv);
  } catch (const CLI::ConfigError& e) {
    std::cerr << app_.get_name() << ": " << parse_error_message(app_, e) << std::endl;
    return exit_usage;
  } catch (const CLI::ParseError& e) {
    const int code = app_.exit(e);
    return code == 0 ? exit_ok : exit_usage;
  }
  // Until run() takes SIGHUP over, a reload asked for during start-up is
  // dropped rather than ending the process.
  std::signal(SIGHUP, SIG_IGN);
  auto logger = make_server_logger(name_);
  logger->set_level(spdlog::level::from_str(log_level_));
  spdlog::set_default_logger(logger);
  return std::nullopt;
}

std::optional<std::string> Daemon::parse_quietly(int argc, char** argv) {
  refuse_unknown_keys(app_);
  try {
    app_.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return parse_error_message(app_, e);
  }
  return std::nullopt;
}

std::optional<std::string> Daemon::parse_again(Daemon& fresh, SettingChanges& changes) {
  if (auto error = fresh.parse_quietly(argc_, argv_)) return error;
  if (changes.take("log-level", log_level_, fresh.log_level_))
    spdlog::default_logger()->set_level(spdlog::level::from_str(log_level_));
  return std::nullopt;
}

void Daemon::reload() {
  if (!reload_) return spdlog::info("SIGHUP: this server has nothing to reload");
  SettingChanges changes;
  if (auto error = reload_(changes)) return spdlog::error("SIGHUP: settings kept as they were: {}", *error);
  spdlog::info("SIGHUP: {}", changes.summary());
}

int Daemon::fail(const std::string& message) {
  spdlog::error("{}", message);
  std::cerr.flush();
  return exit_failure;
}

namespace {

// Counts the io threads still running so the main thread can wait on them.
struct Workers {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  bool stop_asked = false;
};

}  // namespace

void Daemon::await_hangup(boost::asio::signal_set& hangups) {
  hangups.async_wait([this, &hangups](boost::system::error_code ec, int) {
    if (ec) return;
    reload();
    await_hangup(hangups);
  });
}

int Daemon::run(boost::asio::io_context& io, HttpServer& server, std::function<void()> on_stop) {
  if (!server.listening())
    if (auto error = server.start()) return fail(*error);
  Workers workers;
  boost::asio::signal_set hangups(io, SIGHUP);
  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](boost::system::error_code ec, int number) {
    if (ec) return;
    spdlog::info("signal {}: stopping", number);
    if (on_stop) on_stop();
    hangups.cancel();
    server.stop();
    std::lock_guard lock(workers.mutex);
    workers.stop_asked = true;
    workers.changed.notify_all();
  });
  await_hangup(hangups);
  // stdout carries the line a starter reads; the log repeats it only where
  // it is another file, so a terminal or the journal shows it once.
  std::cout << "listening on " << to_string(server.local_address()) << std::endl;
  if (!stdout_is_stderr())
    spdlog::info("listening on {}{}", to_string(server.local_address()), server.settings().tls() ? " (TLS)" : "");

  std::vector<std::thread> threads;
  workers.running = server.settings().threads;
  for (int i = 0; i < workers.running; ++i)
    threads.emplace_back([&] {
      io.run();
      std::lock_guard lock(workers.mutex);
      --workers.running;
      workers.changed.notify_all();
    });
  {
    std::unique_lock lock(workers.mutex);
    workers.changed.wait(lock, [&] { return workers.stop_asked || workers.running == 0; });
    if (!workers.changed.wait_for(lock, stop_grace, [&] { return workers.running == 0; })) {
      spdlog::warn("still busy after {} s: stopping anyway", stop_grace.count());
      io.stop();
    }
  }
  for (auto& t : threads) t.join();
  return exit_ok;
}

}  // namespace velmora::net

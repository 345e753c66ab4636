/*
 * Picks the log format by looking at where stderr leads. If it is the journal, a logger with a
 * sink of its own writes prefixed lines; otherwise spdlog's stock stderr logger is used. Either
 * way the logger ends up in spdlog's registry, where a later call with the same name finds it.
 */
#include "server/net/server_logger.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace velmora::net {
namespace {

// The sd-daemon(3) prefixes: debug 7, info 6, warning 4, error 3, critical 2.
int priority(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug: return 7;
    case spdlog::level::info: return 6;
    case spdlog::level::warn: return 4;
    case spdlog::level::err: return 3;
    default: return 2;
  }
}

class JournalSink : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  // base_sink calls this with its mutex held, so no lock is needed here. It writes the bare
  // payload, so a pattern set on the logger has no effect.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string line = "<" + std::to_string(priority(msg.level)) + ">";
    line.append(msg.payload.data(), msg.payload.size());
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  void flush_() override { std::fflush(stderr); }
};

// Device and inode together identify a file. A descriptor that fstat refuses, such as a closed
// one, matches nothing.
bool same_file(int a, int b) {
  struct stat sa {}, sb {};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool stderr_is_journal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  if (!stream) return false;
  struct stat st {};
  if (::fstat(STDERR_FILENO, &st) != 0) return false;
  // The variable holds "device:inode", such as "8:1234". Its presence alone proves little, as a
  // child inherits it even when its stderr is redirected.
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) == stream;
}

bool stdout_is_stderr() { return same_file(STDOUT_FILENO, STDERR_FILENO); }

std::shared_ptr<spdlog::logger> make_server_logger(const std::string& name) {
  // Registering a name twice makes spdlog throw, so an existing logger is handed back.
  if (auto existing = spdlog::get(name)) return existing;
  if (!stderr_is_journal()) return spdlog::stderr_logger_mt(name);
  auto logger = std::make_shared<spdlog::logger>(name, std::make_shared<JournalSink>());
  // stderr_logger_mt registers its logger itself; one built by hand must be registered here.
  spdlog::register_logger(logger);
  return logger;
}

}  // namespace velmora::net

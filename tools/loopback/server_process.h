#pragma once
// Starts one of our server binaries for an end-to-end test or a picture
// tool, reads the port from its "listening on HOST:PORT" line, waits for
// GET /healthz to answer 200, and on destruction stops it with SIGTERM
// (SIGKILL if it lingers).
//
//   velmora::tools::ServerProcess idp(IDP_BINARY, {"serve", "--listen", "127.0.0.1:0",
//                                                  "--data", folder});
//   ASSERT_TRUE(idp.ready()) << idp.error();
//   auto base = idp.url("/");     // http://127.0.0.1:PORT/
//
// Pass HOST:0 to --listen so each test gets its own free port. The binary's
// path usually comes from a compile definition set in the test's CMakeLists
// ($<TARGET_FILE:...>). stderr goes to the test's own output.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/loopback/stop_child.h"

namespace velmora::tools {

class ServerProcess {
 public:
  // healthz: ready once GET /healthz answers 200 in the clear; listening:
  // ready at the listening line (for a server that speaks only TLS).
  enum class Probe { healthz, listening };

  ServerProcess(const std::string& binary, const std::vector<std::string>& args, Probe probe = Probe::healthz,
                std::chrono::seconds start_limit = std::chrono::seconds(10)) {
    launch(binary, args);
    if (pid_ > 0 && read_listening_line(start_limit) && (probe == Probe::listening || wait_healthy(start_limit)))
      ready_ = true;
    if (!ready_ && error_.empty()) error_ = "server did not become healthy";
    if (out_fd_ >= 0) drainer_ = std::thread([this] { drain(); });
  }
  ~ServerProcess() { stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  const std::string& host() const { return host_; }
  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }
  // host:port, with an IPv6 host in brackets.
  std::string authority() const {
    return (host_.find(':') != std::string::npos ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
  }
  std::string url(const std::string& path) const { return "http://" + authority() + path; }

  // Sends SIGTERM and waits; SIGKILL after kill_after. Returns the exit
  // status as waitpid gives it (-1 when not running).
  int stop(std::chrono::seconds kill_after = std::chrono::seconds(5)) {
    if (pid_ <= 0) return status_;
    status_ = stop_child(pid_, kill_after);
    pid_ = -1;
    if (drainer_.joinable()) drainer_.join();
    if (out_fd_ >= 0) ::close(out_fd_);
    out_fd_ = -1;
    return status_;
  }

  // What the server printed on stdout after the listening line (complete
  // after stop()).
  std::string later_output() {
    std::lock_guard lock(mutex_);
    return later_;
  }

 private:
  void launch(const std::string& binary, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      error_ = "pipe failed";
      return;
    }
    std::vector<std::string> words{binary};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_fd_ = fds[0];
    if (pid_ < 0) error_ = "fork failed";
  }

  bool read_listening_line(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    while (text.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{out_fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        error_ = "no listening line from the server in time";
        return false;
      }
      char c;
      if (::read(out_fd_, &c, 1) != 1) {
        error_ = "server ended before listening: " + text;
        return false;
      }
      text += c;
    }
    return parse_listening_line(text);
  }

  bool parse_listening_line(const std::string& line) {
    const std::string prefix = "listening on ";
    const auto colon = line.rfind(':');
    if (line.rfind(prefix, 0) != 0 || colon == std::string::npos || colon < prefix.size()) {
      error_ = "unexpected first line: " + line;
      return false;
    }
    host_ = line.substr(prefix.size(), colon - prefix.size());
    if (host_.size() > 2 && host_.front() == '[') host_ = host_.substr(1, host_.size() - 2);
    port_ = static_cast<unsigned short>(std::atoi(line.c_str() + colon + 1));
    return port_ != 0;
  }

  bool wait_healthy(std::chrono::seconds limit) {
    namespace http = boost::beast::http;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      try {
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        socket.connect({boost::asio::ip::make_address(host_), port_});
        http::request<http::empty_body> request{http::verb::get, "/healthz", 11};
        request.set(http::field::host, authority());
        request.keep_alive(false);
        http::write(socket, request);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response);
        if (response.result_int() == 200) return true;
      } catch (const std::exception&) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error_ = "GET /healthz did not answer 200 in time";
    return false;
  }

  void drain() {
    char chunk[4096];
    for (;;) {
      const auto n = ::read(out_fd_, chunk, sizeof chunk);
      if (n <= 0) return;
      std::lock_guard lock(mutex_);
      later_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int out_fd_ = -1;
  int status_ = -1;
  bool ready_ = false;
  std::string error_;
  std::string host_;
  unsigned short port_ = 0;
  std::thread drainer_;
  std::mutex mutex_;
  std::string later_;
};

}  // namespace velmora::tools

#pragma once
// A redis-server of the test's own, on a free loopback port, its files in
// the test's folder, with the append-only file as the cluster runs it.
// Stopped (SIGTERM, which writes the file) by stop() or on destruction;
// start() again brings it back on the same port and files.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <linux/close_range.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/run_command.h"
#include "tools/loopback/stop_child.h"

namespace velmora::testing {

// A port nobody listens on now (the OS's pick for port 0).
inline unsigned short free_loopback_port() {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  return a.local_endpoint().port();
}

// A free loopback port below the range the OS hands out for port 0 and for
// outgoing connections, so nothing else on a busy machine takes it while a
// server that comes back on it is down.
inline unsigned short restartable_loopback_port() {
  unsigned low = 32768;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
  if (low <= 10000) return free_loopback_port();
  std::random_device random;
  std::uniform_int_distribution<unsigned> pick(low - 10000, low - 1);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const auto port = static_cast<unsigned short>(pick(random));
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor a(io);
    boost::system::error_code ec;
    a.open(boost::asio::ip::tcp::v4(), ec);
    if (!ec) a.bind({boost::asio::ip::make_address("127.0.0.1"), port}, ec);
    if (!ec) return port;
  }
  return free_loopback_port();
}

class RedisProcess {
 public:
  explicit RedisProcess(std::filesystem::path folder)
      : folder_(std::move(folder)), port_(restartable_loopback_port()) {
    std::filesystem::create_directories(folder_);
    start();
  }
  ~RedisProcess() { stop(); }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  bool start() {
    if (pid_ > 0) return true;
    std::vector<std::string> words{"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                   "--dir", folder_.string(), "--save", "", "--appendonly", "yes",
                                   "--appendfsync", "everysec", "--logfile", (folder_ / "redis.log").string()};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      // Started mid-test, it must not keep the test's own sockets open.
      ::close_range(3, ~0U, 0);
      ::execvp("redis-server", argv.data());
      ::_exit(127);
    }
    return ready_ = wait_ready();
  }

  // SIGTERM and wait (the append-only file is written); SIGKILL after 10 s.
  void stop() {
    if (pid_ <= 0) return;
    tools::stop_child(pid_, std::chrono::seconds(10));
    pid_ = -1;
  }

  bool ready() const { return ready_; }
  unsigned short port() const { return port_; }
  pid_t pid() const { return pid_; }  // to stall it (SIGSTOP) and wake it
  std::string url(int db = 0) const { return "redis://127.0.0.1:" + std::to_string(port_) + "/" + std::to_string(db); }
  // One command through redis-cli; its output.
  std::string cli(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-h", "127.0.0.1", "-p", std::to_string(port_)});
    return run_command("/usr/bin/redis-cli", args).out;
  }

 private:
  bool wait_ready() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      // Ours ended (the port was taken after all): whoever answers there is not ours.
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) != 0) {
        pid_ = -1;
        return false;
      }
      try {
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket s(io);
        s.connect({boost::asio::ip::make_address("127.0.0.1"), port_});
        boost::asio::write(s, boost::asio::buffer(std::string("PING\r\n")));
        boost::asio::streambuf answer;
        boost::asio::read_until(s, answer, "\r\n");
        if (std::string(boost::asio::buffers_begin(answer.data()), boost::asio::buffers_end(answer.data())) == "+PONG\r\n")
          return true;
      } catch (const std::exception&) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::filesystem::path folder_;
  unsigned short port_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace velmora::testing

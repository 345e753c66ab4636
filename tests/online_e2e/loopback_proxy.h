#pragma once
// A TCP relay on a free loopback port in front of the game server, for a
// connection that breaks while the server stays up. Each accepted connection
// gets its own to the server, and bytes go both ways as they come. When the
// server's side of any one connection has sent `cut_text` for the
// `cut_at`-th time, that chunk is passed on and then every connection is
// reset at once, both ends, before anything more crosses: the other
// connections have not been sent that text yet. Later connections are
// relayed untouched.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

class LoopbackProxy {
 public:
  LoopbackProxy(unsigned short server_port, std::string cut_text, int cut_at)
      : server_port_(server_port), cut_text_(std::move(cut_text)), cut_at_(cut_at) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, 16);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::pipe(stop_pipe_);
    thread_ = std::thread([this] { run(); });
  }
  ~LoopbackProxy() {
    ::write(stop_pipe_[1], "x", 1);
    thread_.join();
    for (auto& p : pairs_) close_pair(p, false);
    for (int fd : {listener_, stop_pipe_[0], stop_pipe_[1]}) ::close(fd);
  }
  unsigned short port() const { return port_; }
  // How many times the connections were reset.
  int cuts() const { return cuts_; }

 private:
  struct Pair {
    int client = -1, server = -1;
    std::string seen;  // the tail of the server's bytes, for a text split over two reads
    int count = 0;     // times the server's side sent the text
  };

  static sockaddr_in loopback(unsigned short port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
  }

  void run() {
    for (;;) {
      std::vector<pollfd> fds{{stop_pipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const Pair& p : pairs_) fds.insert(fds.end(), {{p.client, POLLIN, 0}, {p.server, POLLIN, 0}});
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      if (fds[0].revents) return;
      if (fds[1].revents & POLLIN) accept_one();
      for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const short from_client = fds[2 + 2 * i].revents, from_server = fds[3 + 2 * i].revents;
        if ((from_client && !pass(pairs_[i], true)) || (from_server && !pass(pairs_[i], false))) {
          close_pair(pairs_[i], false);
          pairs_.erase(pairs_.begin() + static_cast<long>(i));
          break;  // the poll list no longer matches
        }
        if (cut_now_) break;
      }
      if (cut_now_) cut_all();
    }
  }

  void accept_one() {
    Pair p;
    p.client = ::accept(listener_, nullptr, nullptr);
    if (p.client < 0) return;
    p.server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(server_port_);
    if (::connect(p.server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return close_pair(p, false);
    pairs_.push_back(p);
  }

  // One read from a side, all of it written to the other; false at its end.
  bool pass(Pair& p, bool from_client) {
    char buffer[65536];
    const ssize_t n = ::read(from_client ? p.client : p.server, buffer, sizeof buffer);
    if (n <= 0) return false;
    const int to = from_client ? p.server : p.client;
    for (ssize_t sent = 0; sent < n;) {
      const ssize_t w = ::write(to, buffer + sent, static_cast<std::size_t>(n - sent));
      if (w <= 0) return false;
      sent += w;
    }
    if (!from_client && cuts_ == 0) count(p, std::string(buffer, static_cast<std::size_t>(n)));
    return true;
  }

  void count(Pair& p, const std::string& chunk) {
    std::string text = p.seen + chunk;
    for (std::size_t at = text.find(cut_text_); at != std::string::npos; at = text.find(cut_text_, at + 1))
      if (++p.count == cut_at_) cut_now_ = true;
    const std::size_t keep = cut_text_.size() - 1;
    p.seen = text.size() > keep ? text.substr(text.size() - keep) : text;
  }

  void cut_all() {
    for (auto& p : pairs_) close_pair(p, true);
    pairs_.clear();
    cut_now_ = false;
    ++cuts_;
  }

  // A reset (no orderly close) when `abort`.
  static void close_pair(Pair& p, bool abort) {
    for (int fd : {p.client, p.server}) {
      if (fd < 0) continue;
      if (abort) {
        const linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      }
      ::close(fd);
    }
    p.client = p.server = -1;
  }

  unsigned short server_port_;
  std::string cut_text_;
  int cut_at_;
  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  unsigned short port_ = 0;
  std::vector<Pair> pairs_;
  bool cut_now_ = false;
  std::atomic<int> cuts_{0};
  std::thread thread_;
};

}  // namespace velmora::testing

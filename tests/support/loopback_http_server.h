/*
 * Serves canned answers to HTTP clients over real loopback sockets, using blocking calls on plain
 * threads. One thread accepts connections and starts another for each, which reads requests in a
 * loop, looks up the handler by path and writes its response. The order is route(), start(),
 * requests, then stop(), which the destructor also calls. The mutex guards the socket list and the
 * release flag, while the routes are read without a lock and so must not change once the server
 * runs.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1, port chosen by the OS, for tests of
// HTTP clients. Each path has a handler; a connection gets its own thread.
// Handlers that hold an answer back wait on release(), which stop() calls.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

namespace http = boost::beast::http;
using HttpTestRequest = http::request<http::string_body>;
using HttpTestResponse = http::response<http::string_body>;
using HttpTestHandler = std::function<HttpTestResponse(const HttpTestRequest&)>;

class LoopbackHttpServer {
 public:
  // Port 0 lets the system pick a free one. The acceptor already listens after this, so port() and
  // url() work before start().
  LoopbackHttpServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {}
  ~LoopbackHttpServer() { stop(); }

  // Call before start().
  void route(const std::string& path, HttpTestHandler handler) { routes_[path] = std::move(handler); }

  void start() {
    accepting_ = std::thread([this] { accept_loop(); });
  }

  void stop() {
    // Only the first call does the work, so an explicit stop() followed by the destructor is fine.
    if (stopped_.exchange(true)) return;
    // Must come before the joins: a handler still waiting in hold() would keep its thread from
    // ending.
    release();
    boost::system::error_code ignored;
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    // The shutdown above wakes the blocked accept. Once this thread is joined, no connection can
    // be added, so the lists below are complete.
    if (accepting_.joinable()) accepting_.join();
    acceptor_.close(ignored);
    {
      // Kept-alive connections are blocked reading: end them.
      std::lock_guard lock(mutex_);
      for (auto& socket : sockets_) ::shutdown(socket->native_handle(), SHUT_RDWR);
    }
    // Joined without the mutex, because a handler leaving hold() needs to take it again.
    for (auto& t : connections_) t.join();
  }

  unsigned short port() const { return acceptor_.local_endpoint().port(); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
  }

  // Blocks a handler until release() (or stop()).
  void hold() {
    std::unique_lock lock(mutex_);
    released_cv_.wait(lock, [this] { return released_; });
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      // The flag stays set, so later calls to hold() return at once.
      released_ = true;
    }
    released_cv_.notify_all();
  }
  int requests_seen() const { return requests_seen_; }

  static HttpTestResponse text(unsigned status, std::string body,
                               const std::string& content_type = "text/plain") {
    // Beast writes HTTP/1.1 as 11.
    HttpTestResponse response{static_cast<http::status>(status), 11};
    response.set(http::field::content_type, content_type);
    response.body() = std::move(body);
    // Sets Content-Length from the body, so it has to follow the body assignment.
    response.prepare_payload();
    return response;
  }

 private:
  void accept_loop() {
    for (;;) {
      boost::system::error_code ec;
      auto socket = std::make_unique<boost::asio::ip::tcp::socket>(io_);
      acceptor_.accept(*socket, ec);
      if (ec || stopped_) return;
      // Sockets stay open until the server goes, so stop() never shuts a reused descriptor.
      std::lock_guard lock(mutex_);
      // The vector holds pointers, so this reference stays valid when the list grows.
      auto& kept = *sockets_.emplace_back(std::move(socket));
      connections_.emplace_back([this, &kept] { serve(kept); });
    }
  }

  void serve(boost::asio::ip::tcp::socket& socket) {
    // Lives outside the loop because a read may take in the start of the next request on the same
    // connection.
    boost::beast::flat_buffer buffer;
    boost::system::error_code ec;
    for (;;) {
      HttpTestRequest request;
      http::read(socket, buffer, request, ec);
      if (ec) return;
      // Counted before the handler runs, so a test can see a request that is being held. Unknown
      // paths count too.
      ++requests_seen_;
      // Drops the query: "/a?x=1" finds the route "/a". Without a '?' the whole target is kept.
      const std::string path(request.target().substr(0, request.target().find('?')));
      auto found = routes_.find(path);
      HttpTestResponse response = found == routes_.end() ? text(404, "no such page") : found->second(request);
      response.keep_alive(request.keep_alive());
      http::write(socket, response, ec);
      if (ec || !request.keep_alive()) return;
    }
  }

  // Declared before the acceptor and the sockets that use it, so it is destroyed after them.
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::map<std::string, HttpTestHandler> routes_;
  std::thread accepting_;
  std::vector<std::thread> connections_;
  std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> sockets_;
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
  std::atomic<bool> stopped_{false};
  std::atomic<int> requests_seen_{0};
};

}  // namespace velmora::testing

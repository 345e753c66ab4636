#pragma once
// One connection to Redis on the server's io loop: commands go out at once
// (hiredis pipelines them) and their replies come back in order through
// callbacks on the loop. When Redis goes away every waiting command fails,
// commands fail at once until it is back, and the connection tries again
// with a growing pause. Only the io thread touches it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/game/cluster/redis_address.h"
#include "server/game/cluster/redis_reply.h"

struct redisAsyncContext;

namespace velmora::server::game {

class RedisConnection {
 public:
  using Done = std::function<void(const RedisReply&)>;
  RedisConnection(boost::asio::io_context& io, RedisAddress address);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  void start();
  bool up() const { return up_; }
  // Told each time the connection comes up or goes down.
  void on_change(std::function<void(bool up)> f) { on_change_ = std::move(f); }
  // Sent first on every new connection, in order; the connection counts as
  // up once they have all been answered.
  void add_preamble(std::vector<std::string> command) { preamble_.push_back(std::move(command)); }
  // The messages of `channel`, subscribed again on every new connection. A
  // connection that subscribes is used for nothing else.
  void subscribe(std::string channel, std::function<void(const std::string& payload)> on_message) {
    channel_ = std::move(channel);
    on_message_ = std::move(on_message);
  }
  // Binary-safe arguments; `done` runs exactly once, on the loop.
  void command(const std::vector<std::string>& args, Done done);

 private:
  static void connected(const redisAsyncContext* c, int status);
  static void disconnected(const redisAsyncContext* c, int status);
  static void replied(redisAsyncContext* c, void* reply, void* done);
  static void published(redisAsyncContext* c, void* reply, void* self);
  void connect();
  void answered_preamble(const RedisReply& reply, std::size_t left);
  void went_down(const std::string& why);
  void retry_later();
  void set_up(bool up);

  boost::asio::io_context& io_;
  RedisAddress address_;
  redisAsyncContext* context_ = nullptr;
  boost::asio::steady_timer retry_;
  std::chrono::milliseconds pause_{100};
  bool up_ = false;
  bool stopping_ = false;
  std::function<void(bool)> on_change_;
  std::vector<std::vector<std::string>> preamble_;
  std::string channel_;
  std::function<void(const std::string&)> on_message_;
};

}  // namespace velmora::server::game

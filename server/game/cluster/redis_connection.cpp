/*
 * Keeps one hiredis connection going over asio and reports when it is usable. connect() opens a
 * context and queues the preamble and the subscription on it; the answer to the last preamble
 * command marks the connection up. A failed connect or a lost connection clears context_, tells
 * the listener if the connection was up, and sets the retry timer, which calls connect() again.
 * context_ also decides what command() does: with one, hiredis gets the command; without one, the
 * caller gets an error from the loop.
 */
#include "server/game/cluster/redis_connection.h"

#include <boost/asio/post.hpp>
#include <hiredis/async.h>
#include <spdlog/spdlog.h>

#include "server/game/cluster/redis_asio_adapter.h"

namespace velmora::server::game {

namespace {

constexpr std::chrono::milliseconds kLongestPause{2000};

RedisConnection* owner(const redisAsyncContext* c) { return static_cast<RedisConnection*>(c->data); }

}  // namespace

RedisConnection::RedisConnection(boost::asio::io_context& io, RedisAddress address)
    : io_(io), address_(std::move(address)), retry_(io) {}

// stopping_ is set before the free because redisAsyncFree runs the waiting callbacks, and these
// must neither call out nor start a retry.
RedisConnection::~RedisConnection() {
  stopping_ = true;
  retry_.cancel();
  if (context_) redisAsyncFree(context_);  // fails every waiting command
}

void RedisConnection::start() { connect(); }

void RedisConnection::connect() {
  redisAsyncContext* c = redisAsyncConnect(address_.host.c_str(), address_.port);
  if (!c || c->err) {
    went_down(c ? c->errstr : "out of memory");
    if (c) redisAsyncFree(c);
    return retry_later();
  }
  c->data = this;
  attach_to_asio(c, io_);
  redisAsyncSetConnectCallback(c, &RedisConnection::connected);
  redisAsyncSetDisconnectCallback(c, &RedisConnection::disconnected);
  context_ = c;
  // Queued behind the connect, before anything else.
  std::vector<std::vector<std::string>> first{{"SELECT", std::to_string(address_.db)}};
  first.insert(first.end(), preamble_.begin(), preamble_.end());
  for (std::size_t i = 0; i < first.size(); ++i)
    command(first[i], [this, left = first.size() - 1 - i](const RedisReply& r) { answered_preamble(r, left); });
  if (!channel_.empty()) {
    // hiredis calls this one callback for every message of the channel.
    const char* argv[] = {"SUBSCRIBE", channel_.c_str()};
    const std::size_t lengths[] = {9, channel_.size()};
    redisAsyncCommandArgv(c, &RedisConnection::published, this, 2, argv, lengths);
  }
}

void RedisConnection::published(redisAsyncContext*, void* reply, void* self) {
  auto* me = static_cast<RedisConnection*>(self);
  // A message comes as three elements: "message", the channel and the payload. The confirmation of
  // SUBSCRIBE has three as well, so the first word is checked; a lost connection gives an error
  // reply, which is passed over.
  const RedisReply r = RedisReply::from(static_cast<redisReply*>(reply));
  if (me->stopping_ || r.type != RedisReply::Type::array || r.elements.size() != 3 || r.elements[0].text != "message")
    return;
  me->on_message_(r.elements[2].text);
}

void RedisConnection::connected(const redisAsyncContext* c, int status) {
  if (status == REDIS_OK) return;
  RedisConnection* self = owner(c);
  self->context_ = nullptr;  // hiredis frees a context whose connect failed
  self->went_down(c->errstr);
  self->retry_later();
}

void RedisConnection::disconnected(const redisAsyncContext* c, int) {
  RedisConnection* self = owner(c);
  // Cleared before the listener hears of it, so a command it sends from there gets an error
  // instead of going to a context about to be freed.
  self->context_ = nullptr;
  if (self->stopping_) return;
  self->went_down(c->err ? c->errstr : "closed");
  self->retry_later();
}

void RedisConnection::answered_preamble(const RedisReply& reply, std::size_t left) {
  if (reply.failed()) {
    if (context_) spdlog::warn("redis {}:{}: setting up the connection failed: {}", address_.host, address_.port, reply.text);
    // A Redis still loading its data answers so; try the connection again.
    if (context_) redisAsyncDisconnect(context_);
    return;
  }
  if (left != 0) return;
  // The pause starts over only here, not when the socket connects, so a Redis that accepts
  // connections but refuses the preamble is still tried at growing intervals.
  pause_ = std::chrono::milliseconds(100);
  set_up(true);
}

void RedisConnection::went_down(const std::string& why) {
  if (up_) spdlog::warn("redis {}:{}: connection lost: {}", address_.host, address_.port, why);
  else spdlog::debug("redis {}:{}: cannot connect: {}", address_.host, address_.port, why);
  set_up(false);
}

void RedisConnection::set_up(bool up) {
  if (up == up_) return;
  up_ = up;
  if (up) spdlog::info("redis {}:{}: connected", address_.host, address_.port);
  if (on_change_ && !stopping_) on_change_(up);
}

void RedisConnection::retry_later() {
  if (stopping_) return;
  retry_.expires_after(pause_);
  // The waits run 100, 200, 400, 800, 1600 and then 2000 ms, since 3200 is cut to the limit.
  pause_ = std::min(pause_ * 2, kLongestPause);
  retry_.async_wait([this](boost::system::error_code ec) {
    if (!ec && !stopping_ && !context_) connect();
  });
}

void RedisConnection::replied(redisAsyncContext* c, void* reply, void* done) {
  std::unique_ptr<Done> callback(static_cast<Done*>(done));
  if (owner(c)->stopping_) return;
  (*callback)(RedisReply::from(static_cast<redisReply*>(reply)));
}

void RedisConnection::command(const std::vector<std::string>& args, Done done) {
  // Posted rather than called, so the callback does not run before command() returns.
  if (!context_) return boost::asio::post(io_, [done = std::move(done)] { done(RedisReply::error("Redis is not connected")); });
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lengths.push_back(a.size());
  }
  auto* callback = new Done(std::move(done));
  if (redisAsyncCommandArgv(context_, &RedisConnection::replied, callback, static_cast<int>(argv.size()), argv.data(),
                            lengths.data()) != REDIS_OK) {
    // hiredis does not call replied() for a command it refused, so the callback is taken back and
    // freed here.
    std::unique_ptr<Done> failed(callback);
    boost::asio::post(io_, [done = std::move(*failed)] { done(RedisReply::error("Redis refused the command")); });
  }
}

}  // namespace velmora::server::game

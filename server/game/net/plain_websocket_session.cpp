#include "server/game/net/plain_websocket_session.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>
#include <spdlog/spdlog.h>

#include "server/game/net/game_hub.h"

namespace velmora::server::game {

namespace websocket = boost::beast::websocket;
using Kind = FrameEvent::Kind;

namespace {

// A burst's buffer is not kept by a connection that goes quiet.
constexpr std::size_t kKeptWriteBytes = 1024;

}  // namespace

PlainWebSocketSession::PlainWebSocketSession(Socket socket, GameHub& hub, const EdgeLimits& limits,
                                             std::shared_ptr<PlainSessionCommons> commons)
    : socket_(std::move(socket)),
      hub_(hub),
      limits_(limits),
      commons_(std::move(commons)),
      watch_(limits, Clock::now()),
      reader_(limits.decode.max_bytes) {}

PlainWebSocketSession::~PlainWebSocketSession() {
  commons_->wheel.remove(*this);
  if (fd_ < 0) return;
  commons_->poller.remove(fd_);
  ::close(fd_);
}

void PlainWebSocketSession::run(Request request) {
  // Every move is a small frame that a player waits on: no Nagle delay.
  boost::system::error_code ignored;
  socket_.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
  open_ = true;
  upgrade_ = std::make_unique<Upgrade>(socket_);
  upgrade_->set_option(websocket::stream_base::timeout{std::chrono::seconds(10), websocket::stream_base::none(), false});
  upgrade_->async_accept(request, [self = shared_from_this()](boost::system::error_code ec) { self->on_accept(ec); });
}

void PlainWebSocketSession::on_accept(boost::system::error_code ec) {
  upgrade_.reset();
  if (ec) {
    spdlog::debug("websocket accept: {}", ec.message());
    return finish();
  }
  boost::system::error_code unknown;
  const auto peer = socket_.remote_endpoint(unknown);
  const std::string address = unknown ? std::string() : peer.address().to_string();
  // From here on the descriptor is the session's, out of asio's reactor.
  socket_.non_blocking(true, ec);
  if (!ec) fd_ = socket_.release(ec);
  if (ec || !commons_->poller.add(fd_, *this)) {
    spdlog::info("websocket: cannot watch the socket: {}", ec ? ec.message() : std::strerror(errno));
    return finish();
  }
  self_ = shared_from_this();
  reading_ = true;
  id_ = hub_.opened(self_, address);
  // Connections that open together would ping together for ever after: the
  // first beat of each is put off by a share of the interval picked by its
  // id, which spreads the pings of a crowd over the whole interval.
  const auto interval = limits_.heartbeat_interval;
  if (open_) commons_->wheel.add(*this, interval + interval * static_cast<int>(id_ % kHeartbeatPhases) / kHeartbeatPhases);
}

void PlainWebSocketSession::on_ready(bool readable, bool writable, bool failed) {
  if (failed && open_) {
    // What arrived before the failure or the hang-up is still taken.
    if (readable && reading_) read();
    if (open_) finish();
  } else if (open_) {
    if (writable && write_blocked_) {
      write_blocked_ = false;
      flush();
    }
    if (readable && reading_) read();
    // Level-triggered: bytes a closing session will not read would be told
    // again on every turn.
    if (open_) watch();
  }
  settle();
}

void PlainWebSocketSession::watch() {
  if (reading_ == watching_read_ && write_blocked_ == watching_write_) return;
  watching_read_ = reading_;
  watching_write_ = write_blocked_;
  commons_->poller.watch(fd_, *this, watching_read_, watching_write_);
}

// One read per readiness, and a second only when the first filled the
// buffer: the set is level-triggered, so bytes left behind are told again.
void PlainWebSocketSession::read() {
  auto& buffer = commons_->read_buffer;
  for (;;) {
    const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (n <= 0) return finish();  // closed by the client, or failed
    const auto got = static_cast<std::size_t>(n);
    if (!take_bytes(buffer.data(), got) || got < buffer.size()) return;
  }
}

// False once frames are no longer taken.
bool PlainWebSocketSession::take_bytes(char* data, std::size_t size) {
  if (in_.empty()) {
    const std::size_t used = take_frames(data, size);
    if (reading_ && used < size) in_.assign(data + used, size - used);
  } else {
    in_.append(data, size);
    const std::size_t used = take_frames(in_.data(), in_.size());
    in_.erase(0, used);
    if (in_.empty() || !reading_) std::string().swap(in_);
  }
  return reading_;
}

std::size_t PlainWebSocketSession::take_frames(char* data, std::size_t size) {
  std::size_t at = 0;
  while (reading_ && at < size) {
    const FrameEvent e = reader_.next(data + at, size - at);
    at += e.used;
    if (e.kind == Kind::incomplete) {
      if (e.used == 0) break;
      continue;
    }
    take(e);
  }
  return at;
}

void PlainWebSocketSession::take(const FrameEvent& e) {
  if (e.kind == Kind::failure) {
    if (e.code == close_code::kTooBig) spdlog::info("connection {}: frame over the size limit", id_);
    reading_ = accepting_ = false;
    close_when_flushed_ = true;
    return send_close(e.code);
  }
  watch_.heard(hub_, id_, Clock::now());
  switch (e.kind) {
    case Kind::message:
      if (!accepting_ || !watch_.admit(hub_, id_, Clock::now())) return;
      if (e.text) return hub_.received(id_, e.payload);
      return hub_.refuse(id_, "binary_frame", "frames must be text");
    case Kind::ping:
      if (!close_sent_) queue_frame(FrameOpcode::pong, e.payload);
      return;
    case Kind::pong:
      return watch_.ponged();
    default:
      return take_close(e);
  }
}

// The client's half of the closing handshake, or its start: the code is
// echoed and the socket closes once the answer is written.
void PlainWebSocketSession::take_close(const FrameEvent& e) {
  reading_ = accepting_ = false;
  close_when_flushed_ = true;
  send_close(e.code == close_code::kNoCode ? close_code::kNormal : e.code);
  // Our close went out before theirs came: nothing is left to write.
  if (out_.empty() && !write_blocked_ && !flush_pending_) finish();
}

void PlainWebSocketSession::send(const OutFrame& frame) {
  if (!accepting_) return;
  // A shared broadcast frame counts in full against every receiver's budget.
  if (ends_.size() - ends_head_ >= limits_.max_queued_events ||
      out_.size() - out_sent_ + frame.size() > limits_.max_queued_bytes) {
    hub_.overflowed(id_);
    return abort("the client does not read its events");
  }
  queue_frame(FrameOpcode::text, frame.text());
}

void PlainWebSocketSession::queue_frame(FrameOpcode op, std::string_view payload) {
  if (!open_ || close_sent_) return;
  append_frame(out_, op, payload);
  ends_.push_back(out_.size());
  schedule_flush();
}

void PlainWebSocketSession::close_after_flush(Farewell farewell) {
  if (!accepting_) return;
  accepting_ = false;
  // 1012 tells a client that the server went away, not the game: it may
  // come back and rejoin.
  send_close(farewell == Farewell::service_restart ? close_code::kServiceRestart : close_code::kNormal);
}

// Queued behind every event already waiting; the socket closes when the
// client answers, or kCloseTimeout later.
void PlainWebSocketSession::send_close(std::uint16_t code) {
  if (!open_ || close_sent_) return;
  append_frame(out_, FrameOpcode::close, close_payload(code));
  ends_.push_back(out_.size());
  close_sent_ = true;
  close_by_ = Clock::now() + kCloseTimeout;
  // From now on the wheel only keeps the closing handshake's deadline.
  if (id_ != 0) commons_->wheel.add(*this, kCloseTimeout);
  schedule_flush();
}

// Everything queued in this turn of the loop leaves in one write.
void PlainWebSocketSession::schedule_flush() {
  if (flush_pending_ || write_blocked_) return;
  flush_pending_ = true;
  commons_->flushes.add(*this);
}

void PlainWebSocketSession::flush_now() {
  flush_pending_ = false;
  flush();
  settle();
}

void PlainWebSocketSession::flush() {
  while (open_ && !write_blocked_ && out_sent_ < out_.size()) {
    const ssize_t n = ::send(fd_, out_.data() + out_sent_, out_.size() - out_sent_, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      write_blocked_ = true;
      return watch();
    }
    if (n < 0) return finish();
    written(static_cast<std::size_t>(n));
  }
  if (open_ && close_sent_ && close_when_flushed_ && out_.empty()) finish();
}

void PlainWebSocketSession::written(std::size_t bytes) {
  out_sent_ += bytes;
  while (ends_head_ < ends_.size() && ends_[ends_head_] <= out_sent_) ++ends_head_;
  if (out_sent_ == out_.size()) {
    out_.clear();
    out_sent_ = 0;
    ends_.clear();
    ends_head_ = 0;
    if (out_.capacity() > kKeptWriteBytes) std::string().swap(out_);
    if (ends_.capacity() > kKeptWriteBytes / sizeof(std::size_t)) std::vector<std::size_t>().swap(ends_);
  } else if (out_sent_ >= out_.size() - out_sent_) {
    // A backlog's written half goes once it outweighs the rest.
    out_.erase(0, out_sent_);
    for (std::size_t i = ends_head_; i < ends_.size(); ++i) ends_[i] -= out_sent_;
    ends_.erase(ends_.begin(), ends_.begin() + static_cast<std::ptrdiff_t>(ends_head_));
    ends_head_ = 0;
    out_sent_ = 0;
  }
}

// Pings, tells the hub once per silence that the client went quiet, and
// gives up on a closing handshake the client never answers.
void PlainWebSocketSession::on_beat() {
  if (!open_ || ended_) return;
  const auto now = Clock::now();
  if (close_sent_) {
    if (now >= close_by_) return finish();
  } else if (watch_.beat(hub_, id_, now)) {
    queue_frame(FrameOpcode::ping, {});
  }
  // A quiet connection keeps no buffers between beats.
  if (out_.empty() && out_.capacity() > std::string().capacity()) {
    std::string().swap(out_);
    std::vector<std::size_t>().swap(ends_);
  }
  if (!open_) return;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(close_by_ - now);
  commons_->wheel.add(*this, close_sent_ ? left : limits_.heartbeat_interval);
}

void PlainWebSocketSession::abort(std::string_view why) {
  if (ended_ || end_pending_) return;
  spdlog::info("connection {}: dropped: {}", id_, why);
  close_descriptor();
  // Told on the next turn of the loop, so a hub delivering to many sessions
  // never sees one vanish in the middle of its loop.
  end_pending_ = true;
  boost::asio::post(socket_.get_executor(), [this] {
    end_pending_ = false;
    end();
    settle();
  });
}

// The socket's end, however it came: closed, the wheel left, the hub told.
void PlainWebSocketSession::finish() {
  close_descriptor();
  end();
}

void PlainWebSocketSession::close_descriptor() {
  accepting_ = reading_ = false;
  open_ = false;
  boost::system::error_code ignored;
  socket_.close(ignored);
  if (fd_ < 0) return;
  commons_->poller.remove(fd_);
  ::shutdown(fd_, SHUT_RDWR);
  ::close(fd_);
  fd_ = -1;
}

// The one way out: the hub hears of each connection's end exactly once.
void PlainWebSocketSession::end() {
  if (ended_) return;
  ended_ = true;
  commons_->wheel.remove(*this);
  if (id_ != 0) hub_.closed(id_);
}

// Lets go of the session once nothing of its socket is pending; the last
// statement of every handler, since it may destroy the session.
void PlainWebSocketSession::settle() {
  if (!ended_ || flush_pending_ || end_pending_ || !self_) return;
  auto last = std::move(self_);
}

}  // namespace velmora::server::game

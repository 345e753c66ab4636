#include "server/game/net/websocket_session.h"

#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <spdlog/spdlog.h>

#include "server/game/net/game_hub.h"

namespace velmora::server::game {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;
using tcp = boost::asio::ip::tcp;

namespace {

// The TCP socket at the bottom, inside Beast's timed stream under TLS.
tcp::socket& socket_of(beast::tcp_stream& s) { return s.socket(); }

constexpr std::size_t kKeptReadBytes = 512;

}  // namespace

template <class Stream>
WebSocketSession<Stream>::WebSocketSession(Stream stream, GameHub& hub, const EdgeLimits& limits)
    : ws_(std::move(stream)),
      heartbeat_(ws_.get_executor()),
      hub_(hub),
      limits_(limits),
      watch_(limits, Clock::now()) {}

template <class Stream>
void WebSocketSession<Stream>::run(Request request) {
  beast::get_lowest_layer(ws_).expires_never();
  // Every move is a small frame that a player waits on: no Nagle delay.
  beast::error_code ignored;
  socket_of(beast::get_lowest_layer(ws_)).set_option(boost::asio::ip::tcp::no_delay(true), ignored);
  ws_.set_option(websocket::stream_base::timeout{std::chrono::seconds(10), websocket::stream_base::none(), false});
  ws_.read_message_max(limits_.decode.max_bytes);
  ws_.auto_fragment(false);
  ws_.text(true);
  ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::pong) watch_.ponged();
    watch_.heard(hub_, id_, Clock::now());
  });
  ws_.async_accept(request, beast::bind_front_handler(&WebSocketSession<Stream>::on_accept, this->shared_from_this()));
}

template <class Stream>
void WebSocketSession<Stream>::on_accept(beast::error_code ec) {
  if (ec) return spdlog::debug("websocket accept: {}", ec.message());
  beast::error_code unknown;
  const auto peer = socket_of(beast::get_lowest_layer(ws_)).remote_endpoint(unknown);
  id_ = hub_.opened(this->shared_from_this(), unknown ? std::string() : peer.address().to_string());
  // Connections that open together would ping together for ever after: the
  // first beat of each is put off by a share of the interval picked by its
  // id, which spreads the pings of a crowd over the whole interval.
  arm_heartbeat(limits_.heartbeat_interval * static_cast<int>(id_ % kHeartbeatPhases) / kHeartbeatPhases);
  do_read();
}

template <class Stream>
void WebSocketSession<Stream>::do_read() {
  ws_.async_read(buffer_, beast::bind_front_handler(&WebSocketSession<Stream>::on_read, this->shared_from_this()));
}

template <class Stream>
void WebSocketSession<Stream>::on_read(beast::error_code ec, std::size_t) {
  if (ec == websocket::error::message_too_big) spdlog::info("connection {}: frame over the size limit", id_);
  if (ec) return end();
  watch_.heard(hub_, id_, Clock::now());
  if (watch_.admit(hub_, id_, Clock::now())) {
    if (ws_.got_text())
      hub_.received(id_, std::string_view(static_cast<const char*>(buffer_.data().data()), buffer_.size()));
    else
      hub_.refuse(id_, "binary_frame", "frames must be text");
  }
  buffer_.consume(buffer_.size());
  // The login's token is the largest frame most clients send; an idle
  // player should not keep a buffer of its size.
  if (buffer_.capacity() > kKeptReadBytes) buffer_.shrink_to_fit();
  if (!ended_) do_read();
}

template <class Stream>
void WebSocketSession<Stream>::send(const OutFrame& frame) {
  if (closing_ || ended_) return;
  // A shared broadcast frame counts in full against every receiver's budget.
  if (queue_.size() >= limits_.max_queued_events || queue_.bytes() + frame.size() > limits_.max_queued_bytes) {
    hub_.overflowed(id_);
    return abort("the client does not read its events");
  }
  queue_.push(frame.shared());
  if (writing_) return;
  ws_.next_layer().hold();
  do_write();
}

template <class Stream>
void WebSocketSession<Stream>::do_write() {
  writing_ = true;
  ws_.async_write(boost::asio::buffer(*queue_.front()),
                  beast::bind_front_handler(&WebSocketSession<Stream>::on_write, this->shared_from_this()));
}

template <class Stream>
void WebSocketSession<Stream>::on_write(beast::error_code ec, std::size_t) {
  writing_ = false;
  if (ec) return end();
  queue_.pop();
  if (!queue_.empty()) return do_write();
  // The queue ran dry: the burst leaves as one write, one packet and one
  // wake-up of the client instead of one each.
  ws_.next_layer().release();
  if (closing_) do_close();
}

template <class Stream>
void WebSocketSession<Stream>::close_after_flush(Farewell farewell) {
  if (closing_ || ended_) return;
  closing_ = true;
  farewell_ = farewell;
  if (!writing_) do_close();
}

template <class Stream>
void WebSocketSession<Stream>::do_close() {
  // 1012 tells a client that the server went away, not the game: it may
  // come back and rejoin.
  const auto code = farewell_ == Farewell::service_restart ? websocket::close_code::service_restart
                                                           : websocket::close_code::normal;
  ws_.async_close(code, [self = this->shared_from_this()](beast::error_code) {
    beast::error_code ignored;
    socket_of(beast::get_lowest_layer(self->ws_)).close(ignored);
  });
}

template <class Stream>
void WebSocketSession<Stream>::abort(std::string_view why) {
  if (ended_) return;
  spdlog::info("connection {}: dropped: {}", id_, why);
  closing_ = true;  // queued frames stay alive until the failed write returns
  beast::error_code ignored;
  socket_of(beast::get_lowest_layer(ws_)).shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  socket_of(beast::get_lowest_layer(ws_)).close(ignored);
  // Told on the next turn of the loop, so a hub delivering to many sessions
  // never sees one vanish in the middle of its loop.
  boost::asio::post(ws_.get_executor(), [self = this->shared_from_this()] { self->end(); });
}

template <class Stream>
void WebSocketSession<Stream>::arm_heartbeat(std::chrono::milliseconds later) {
  heartbeat_.expires_after(limits_.heartbeat_interval + later);
  heartbeat_.async_wait(beast::bind_front_handler(&WebSocketSession<Stream>::on_heartbeat, this->shared_from_this()));
}

// Pings, and tells the hub once per silence that the client went quiet.
template <class Stream>
void WebSocketSession<Stream>::on_heartbeat(beast::error_code ec) {
  if (ec || ended_) return;
  if (watch_.beat(hub_, id_, Clock::now()) && !closing_ && !ended_)
    ws_.async_ping({}, [self = this->shared_from_this()](beast::error_code) {});
  if (!ended_) arm_heartbeat();
}

// The one way out: the hub hears of each connection's end exactly once.
template <class Stream>
void WebSocketSession<Stream>::end() {
  if (ended_) return;
  ended_ = true;
  heartbeat_.cancel();
  if (id_ != 0) hub_.closed(id_);
}

template class WebSocketSession<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace velmora::server::game

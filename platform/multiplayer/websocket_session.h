/*
 * Chains asynchronous socket steps, each completion starting the next, with every pending step
 * holding a shared pointer that keeps the session alive. Text written before the handshake is done
 * waits in the queue; afterwards one read and at most one queued write are in flight at a time.
 * Failures at any step lead to end(), which closes the socket and reports once. There are no
 * locks, so once the io thread runs, calls must be made on it.
 */
#pragma once
// One WebSocket connection to the game server, on the client's io thread:
// resolve → connect → (TLS handshake) → WebSocket handshake → read loop,
// with one write queue. It knows frames, not messages; what it reports goes
// to a SessionSink, called on the io thread. Plain and TLS streams share the
// steps through the template parameter.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace velmora::platform::detail {

// The session tests each callback before calling it, so any of them may be left empty.
struct SessionSink {
  // Called before the first read starts, so it comes ahead of every on_frame.
  std::function<void()> on_open;
  std::function<void(std::string)> on_frame;
  // Once, last: why the connection ended ("connect_failed" before it opened,
  // "closed" after) and the socket's own words.
  std::function<void(std::string reason, std::string detail)> on_end;
};

namespace beast = boost::beast;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

using PlainWebSocket = beast::websocket::stream<beast::tcp_stream>;
using TlsWebSocket = beast::websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// One deadline for the TCP connect, the TLS handshake and the WebSocket handshake together, set
// after the name is resolved and not renewed between steps. If connecting takes 4 s and TLS 5 s, 1
// s is left for the last step.
inline constexpr auto kConnectLimit = std::chrono::seconds(10);
// 4,194,304 bytes. The client's decoder uses the same limit, so the two stay in step.
inline constexpr std::size_t kMaxEventBytes = 4 * 1024 * 1024;

// Must be owned by a std::shared_ptr before start() is called, because shared_from_this() throws
// otherwise.
template <class Ws>
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession<Ws>> {
 public:
  // The stream is built in place from these arguments: the io context for a plain stream, the io
  // context and the TLS context for a TLS one.
  template <class... StreamArgs>
  WebSocketSession(asio::io_context& io, SessionSink sink, StreamArgs&&... args)
      : resolver_(io), ws_(std::forward<StreamArgs>(args)...), sink_(std::move(sink)) {}

  void start(std::string host, std::uint16_t port) {
    host_ = std::move(host);
    resolver_.async_resolve(host_, std::to_string(port),
                            [self = this->shared_from_this()](beast::error_code ec, tcp::resolver::results_type r) {
                              self->on_resolve(ec, r);
                            });
  }

  void write(std::string text) {
    if (ended_) return;
    queue_.push_back(std::move(text));
    // A size of 1 means the queue was empty, so no write is in flight and one must be started.
    // With 2 or more, on_write() sends the next when the current one completes.
    if (open_ && queue_.size() == 1) do_write();
  }

  void close() {
    if (ended_) return;
    // There is no WebSocket to close politely yet, so the socket is closed directly and the
    // pending step is aborted.
    if (!open_) return end("closed", "closed before it opened");
    // Stops on_write() from starting the next queued text once the close has begun.
    closing_ = true;
    ws_.async_close(beast::websocket::close_code::normal,
                    [self = this->shared_from_this()](beast::error_code) { self->end("closed", "closed"); });
  }

 private:
  void on_resolve(beast::error_code ec, const tcp::resolver::results_type& results) {
    if (ec) return end("connect_failed", "resolve: " + ec.message());
    // The deadline belongs to the TCP stream, which lies one layer deeper when TLS is used.
    auto& tcp_stream = beast::get_lowest_layer(ws_);
    tcp_stream.expires_after(kConnectLimit);
    tcp_stream.async_connect(results, [self = this->shared_from_this()](beast::error_code ec, auto) {
      self->on_connect(ec);
    });
  }

  void on_connect(beast::error_code ec) {
    if (ec) return end("connect_failed", "connect: " + ec.message());
    // Decided at compile time, since a plain stream has no TLS layer and this branch would not
    // compile for it.
    if constexpr (std::is_same_v<Ws, TlsWebSocket>) {
      auto& tls = ws_.next_layer();
      // SNI, and the certificate must name the host.
      SSL_set_tlsext_host_name(tls.native_handle(), host_.c_str());
      // Must be set before the handshake, which is when the callback is run.
      tls.set_verify_callback(asio::ssl::host_name_verification(host_));
      tls.async_handshake(asio::ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) return self->end("connect_failed", "tls: " + ec.message());
        self->do_handshake();
      });
    } else {
      do_handshake();
    }
  }

  void do_handshake() {
    ws_.read_message_max(kMaxEventBytes);
    // Outgoing messages are marked as text, the same kind on_read() accepts.
    ws_.text(true);
    ws_.async_handshake(host_, "/", [self = this->shared_from_this()](beast::error_code ec) {
      self->on_handshake(ec);
    });
  }

  void on_handshake(beast::error_code ec) {
    if (ec) return end("connect_failed", "handshake: " + ec.message());
    // Without this the connect deadline would keep running and cut the open connection 10 s after
    // it was set. From here the WebSocket stream's own timeouts take over.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(beast::websocket::stream_base::timeout::suggested(beast::role_type::client));
    open_ = true;
    if (sink_.on_open) sink_.on_open();
    // One call is enough for everything queued during the handshake, as on_write() goes on until
    // the queue is empty.
    if (!queue_.empty()) do_write();
    do_read();
  }

  void do_read() {
    ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_read(ec);
    });
  }

  void on_read(beast::error_code ec) {
    if (ec) return end("closed", ec.message());
    // Binary messages are skipped without a report; reading goes on.
    if (ws_.got_text() && sink_.on_frame) sink_.on_frame(beast::buffers_to_string(buffer_.data()));
    // async_read() appends to the buffer, so without this the next frame would begin with the text
    // of this one.
    buffer_.consume(buffer_.size());
    do_read();
  }

  void do_write() {
    // The write refers to the string in the queue without copying it, so it must stay at the front
    // until on_write(). Adding to the back of a deque does not move it.
    ws_.async_write(asio::buffer(queue_.front()), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->on_write(ec);
    });
  }

  void on_write(beast::error_code ec) {
    if (ec) return end("closed", "write: " + ec.message());
    queue_.pop_front();
    if (!queue_.empty() && !closing_) do_write();
  }

  // The one way out for every ending. The flag is set before the socket is closed: closing aborts
  // the pending read or write, whose handler then calls end() again with an error and returns at
  // the first test.
  void end(std::string reason, std::string detail) {
    if (ended_) return;
    ended_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    if (sink_.on_end) sink_.on_end(std::move(reason), std::move(detail));
  }

  tcp::resolver resolver_;
  Ws ws_;
  SessionSink sink_;
  std::string host_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  // Set once the handshake succeeds and not cleared afterwards; ended_ is what marks the
  // connection as over.
  bool open_ = false;
  bool closing_ = false;
  bool ended_ = false;
};

}  // namespace velmora::platform::detail

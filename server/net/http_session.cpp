#include "server/net/http_session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <spdlog/spdlog.h>

#include <atomic>
#include <type_traits>

namespace velmora::net {

namespace beast = boost::beast;

namespace {

template <class Stream>
constexpr bool is_tls = std::is_same_v<Stream, TlsStream>;

// These are the ordinary ends of a connection, such as a peer that leaves, the idle limit or our
// own cancel, and are not logged.
bool quiet_error(beast::error_code ec) {
  return ec == boost::asio::error::operation_aborted || ec == beast::error::timeout ||
         ec == http::error::end_of_stream || ec == boost::asio::error::eof ||
         ec == boost::asio::error::connection_reset || ec == boost::asio::ssl::error::stream_truncated;
}

void fail(beast::error_code ec, const char* what) {
  if (quiet_error(ec)) return;
  spdlog::debug("http {}: {}", what, ec.message());
}

Response builtin_health(const Request& request) {
  return text_response(request, http::status::ok, "ok");
}

Response builtin_metrics(const Request& request, const MetricsRegistry& metrics) {
  return text_response(request, http::status::ok, metrics.render(), "text/plain; version=0.0.4; charset=utf-8");
}

template <class Stream>
std::string client_of(Stream& stream) {
  beast::error_code ec;
  const auto remote = beast::get_lowest_layer(stream).socket().remote_endpoint(ec);
  return ec ? std::string("unknown") : remote.address().to_string();
}

}  // namespace

template <class Stream>
HttpSession<Stream>::HttpSession(Stream&& stream, std::shared_ptr<ServerState> state)
    : stream_(std::move(stream)), state_(std::move(state)) {}

template <class Stream>
HttpSession<Stream>::~HttpSession() {
  if (ticket_) state_->sessions.remove(ticket_);
}

template <class Stream>
void HttpSession<Stream>::run() {
  ticket_ = state_->sessions.add(this->weak_from_this());
  client_ = client_of(stream_);
  // Start on the strand: the accept handler ran elsewhere.
  boost::asio::dispatch(stream_.get_executor(), [self = this->shared_from_this()] {
    if constexpr (is_tls<Stream>) {
      self->expire_after_idle();
      self->stream_.async_handshake(boost::asio::ssl::stream_base::server,
                                    beast::bind_front_handler(&HttpSession::on_handshake, self));
    } else {
      self->do_read();
    }
  });
}

template <class Stream>
void HttpSession<Stream>::close() {
  // May be called from another thread, so the flags are touched on the strand. A busy session is
  // left to finish its answer.
  boost::asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
    self->stopping_ = true;
    if (!self->busy_) self->do_close();
  });
}

template <class Stream>
void HttpSession<Stream>::on_handshake(beast::error_code ec) {
  if (ec) return fail(ec, "handshake");
  do_read();
}

template <class Stream>
void HttpSession<Stream>::expire_after_idle() {
  beast::get_lowest_layer(stream_).expires_after(state_->settings.idle_timeout);
}

template <class Stream>
void HttpSession<Stream>::do_read() {
  // True, for example, when close() came while a keep-alive answer was being written.
  if (stopping_) return do_close();
  // A parser reads one message only, so each request gets a fresh one with its limits; buffer_
  // stays, as it may hold bytes of the next request.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(state_->settings.header_limit));
  parser_->body_limit(state_->settings.body_limit);
  // This deadline covers the header and the body together, since it is not renewed between them:
  // at 30 s, a body unfinished 30 s after this line times out.
  expire_after_idle();
  http::async_read_header(stream_, buffer_, *parser_,
                          beast::bind_front_handler(&HttpSession::on_header, this->shared_from_this()));
}

template <class Stream>
void HttpSession<Stream>::on_header(beast::error_code ec, std::size_t) {
  if (ec) {
    if (!refuse_bad_request(ec)) fail(ec, "read header");
    return;
  }
  busy_ = true;
  const auto& header = parser_->get();
  if (!beast::iequals(header[http::field::expect], "100-continue")) return do_read_body();
  // Clients that wait for it would otherwise stall before sending the body.
  auto go_on = std::make_shared<http::response<http::empty_body>>(http::status::continue_, header.version());
  http::async_write(stream_, *go_on,
                    [self = this->shared_from_this(), go_on](beast::error_code e, std::size_t n) {
                      self->on_continue(e, n);
                    });
}

template <class Stream>
void HttpSession<Stream>::on_continue(beast::error_code ec, std::size_t) {
  if (ec) return fail(ec, "write continue");
  do_read_body();
}

template <class Stream>
void HttpSession<Stream>::do_read_body() {
  http::async_read(stream_, buffer_, *parser_,
                   beast::bind_front_handler(&HttpSession::on_read, this->shared_from_this()));
}

// Answers a request the parser refused; false when there is nothing to answer.
template <class Stream>
bool HttpSession<Stream>::refuse_bad_request(beast::error_code ec) {
  http::status status;
  if (ec == http::error::body_limit) status = http::status::payload_too_large;
  else if (ec == http::error::header_limit) status = http::status::request_header_fields_too_large;
  else if (ec.category() == beast::error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message)
    status = http::status::bad_request;
  else
    return false;
  busy_ = true;
  stopping_ = true;
  request_ = {};
  request_.version(11);
  request_.keep_alive(false);
  started_ = std::chrono::steady_clock::now();
  send(text_response(request_, status, std::string(http::obsolete_reason(status)) + "\n"));
  return true;
}

template <class Stream>
void HttpSession<Stream>::on_read(beast::error_code ec, std::size_t) {
  if (ec) {
    if (!refuse_bad_request(ec)) fail(ec, "read");
    return;
  }
  // Tested before release() because the hook takes the request out of the parser itself. Without a
  // hook the request is answered like any other.
  if (hand_over_upgrade()) return;
  request_ = parser_->release();
  answer();
}

template <class Stream>
bool HttpSession<Stream>::hand_over_upgrade() {
  if (!beast::websocket::is_upgrade(parser_->get())) return false;
  if constexpr (is_tls<Stream>) {
    if (!state_->tls_upgrade) return false;
  } else {
    if (!state_->plain_upgrade) return false;
  }
  // The idle deadline would otherwise still apply to the stream under its new owner.
  beast::get_lowest_layer(stream_).expires_never();
  state_->sessions.remove(ticket_);
  ticket_ = 0;
  if constexpr (is_tls<Stream>) state_->tls_upgrade(std::move(stream_), parser_->release());
  else state_->plain_upgrade(std::move(stream_), parser_->release());
  return true;
}

template <class Stream>
void HttpSession<Stream>::answer() {
  started_ = std::chrono::steady_clock::now();
  const auto path = request_.target().substr(0, request_.target().find('?'));
  if (path == "/healthz" && request_.method() == http::verb::get) return send(builtin_health(request_));
  if (path == "/metrics" && request_.method() == http::verb::get)
    return send(builtin_metrics(request_, state_->metrics));
  if (state_->async_handler) {
    auto once = std::make_shared<std::atomic<bool>>(false);
    Reply reply = [self = this->shared_from_this(), once](Response response) {
      if (once->exchange(true)) return;
      boost::asio::post(self->stream_.get_executor(),
                        [self, response = std::move(response)]() mutable { self->send(std::move(response)); });
    };
    try {
      state_->async_handler(request_, std::move(reply));
    } catch (const std::exception& e) {
      spdlog::error("handler failed on {}: {}", std::string(path), e.what());
      send(text_response(request_, http::status::internal_server_error, "internal error\n"));
    }
    return;
  }
  Response response;
  try {
    response = state_->handler ? state_->handler(request_)
                               : text_response(request_, http::status::not_found, "not found\n");
  } catch (const std::exception& e) {
    spdlog::error("handler failed on {}: {}", std::string(path), e.what());
    response = text_response(request_, http::status::internal_server_error, "internal error\n");
  }
  send(std::move(response));
}

template <class Stream>
void HttpSession<Stream>::send(Response response) {
  if (closed_) return;  // an async answer after the connection ended
  const bool keep_alive = request_.keep_alive() && response.keep_alive() && !stopping_;
  response.version(request_.version() ? request_.version() : 11);
  response.keep_alive(keep_alive);
  if (response.find(http::field::server) == response.end())
    response.set(http::field::server, state_->settings.server_name);
  response.prepare_payload();
  state_->figures.answered(request_, response, std::chrono::steady_clock::now() - started_, client_);
  response_ = std::make_shared<Response>(std::move(response));
  expire_after_idle();
  http::async_write(stream_, *response_,
                    beast::bind_front_handler(&HttpSession::on_write, this->shared_from_this(), keep_alive));
}

template <class Stream>
void HttpSession<Stream>::on_write(bool keep_alive, beast::error_code ec, std::size_t) {
  busy_ = false;
  response_.reset();
  if (ec) return fail(ec, "write");
  if (!keep_alive) return do_close();
  do_read();
}

template <class Stream>
void HttpSession<Stream>::do_close() {
  if (closed_) return;
  closed_ = true;
  beast::error_code ignored;
  if constexpr (is_tls<Stream>) {
    // An idle session still has its read pending: end it so the shutdown
    // can read the peer's close_notify. The stream's own expiry does not
    // cover the shutdown's read, so a timer of ours ends a peer that never
    // answers (an idle client that is not reading), soon when stopping.
    beast::get_lowest_layer(stream_).cancel();
    auto limit = std::make_shared<boost::asio::steady_timer>(
        stream_.get_executor(), stopping_ ? std::chrono::milliseconds(300) : std::chrono::milliseconds(5000));
    // If the shutdown ends first, its cancel arrives here as an error and this does nothing; if
    // the limit ends first, closing the socket makes the shutdown fail and finish.
    limit->async_wait([self = this->shared_from_this()](beast::error_code ec) {
      if (ec) return;
      beast::error_code ignored_too;
      beast::get_lowest_layer(self->stream_).socket().close(ignored_too);
    });
    stream_.async_shutdown([self = this->shared_from_this(), limit](beast::error_code) {
      limit->cancel();
      beast::error_code ignored_too;
      beast::get_lowest_layer(self->stream_).socket().close(ignored_too);
    });
  } else {
    // The peer sees the end of the stream, and cancel() ends a pending read with an error that
    // fail() keeps quiet.
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.cancel();
  }
}

// The member bodies are in this file, so each stream type used elsewhere needs a line here.
template class HttpSession<PlainStream>;
template class HttpSession<TlsStream>;

}  // namespace velmora::net

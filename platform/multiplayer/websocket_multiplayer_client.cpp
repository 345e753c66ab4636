/*
 * Carries one socket session on a private io thread and passes everything between the threads as
 * posted tasks: requests and the close go to io_, frames and the session's end go to the loop. The
 * handlers and the started and ended flags belong to the loop thread, the session's state to the
 * io thread, so neither needs a lock. ended_ is what makes the end of the connection reach the
 * handlers once, whichever side noticed it first.
 */
#include "platform/multiplayer/websocket_multiplayer_client.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include "platform/multiplayer/websocket_session.h"
#include "protocol/codec.h"

namespace velmora::platform {

namespace pr = protocol;

namespace detail {

// Either kind of session behind one face, used from the io thread only.
class SessionHandle {
 public:
  std::function<void(std::string)> write;
  std::function<void()> close;
};

// Hides the stream type behind two functions, so the client can hold a plain or a TLS session in
// one member. Both functions own the session, which therefore lives at least as long as the handle
// or a copied function.
template <class Session>
std::unique_ptr<SessionHandle> handle_of(std::shared_ptr<Session> session) {
  auto handle = std::make_unique<SessionHandle>();
  handle->write = [session](std::string text) { session->write(std::move(text)); };
  handle->close = [session] { session->close(); };
  return handle;
}

}  // namespace detail

WebSocketMultiplayerClient::WebSocketMultiplayerClient(EventLoop& loop, WebSocketClientOptions options)
    : loop_(loop), options_(std::move(options)), tls_(boost::asio::ssl::context::tls_client) {
  tls_.set_default_verify_paths();
  // The server's certificate must chain to one of the loaded authorities, or the TLS handshake
  // fails.
  tls_.set_verify_mode(boost::asio::ssl::verify_peer);
  if (!options_.extra_ca_file.empty()) {
    boost::system::error_code ec;
    tls_.load_verify_file(options_.extra_ca_file, ec);
    // An unreadable file is not fatal: the client goes on with the system's authorities.
    if (ec) log("multiplayer: cannot read the certificate authorities file: " + ec.message());
  }
}

WebSocketMultiplayerClient::~WebSocketMultiplayerClient() {
  *alive_ = false;
  // Posted, because the session may be touched only on the io thread, and posted ahead of the stop
  // below so that it runs first. The copied function keeps the session alive until then.
  if (session_) boost::asio::post(io_, [close = session_->close] { close(); });
  if (thread_.joinable()) {
    // The session's last steps run, then the thread ends: no work is left.
    boost::asio::post(io_, [this] { io_.stop(); });
    // The io thread uses io_ and the sink's pointer to this client, so it must be gone before the
    // members are destroyed.
    thread_.join();
  }
}

void WebSocketMultiplayerClient::connect(const MultiplayerAddress& address) {
  if (started_) return;
  started_ = true;
  // Tasks posted to the loop can outlast the client. They hold this weak pointer, which expires
  // with alive_, and test it before touching any member.
  std::weak_ptr<bool> alive = alive_;
  detail::SessionSink sink;
  sink.on_open = [] {};
  sink.on_frame = [this, alive](std::string frame) {
    loop_.post([this, alive, frame = std::move(frame)] {
      if (!alive.expired()) receive(frame);
    });
  };
  sink.on_end = [this, alive](std::string reason, std::string detail) {
    loop_.post([this, alive, lost = ConnectionLost{std::move(reason), std::move(detail)}] {
      if (!alive.expired()) report_end(lost);
    });
  };
  if (address.tls) {
    auto s = std::make_shared<detail::WebSocketSession<detail::TlsWebSocket>>(io_, std::move(sink), io_, tls_);
    session_ = detail::handle_of(s);
    s->start(address.host, address.port);
  } else {
    auto s = std::make_shared<detail::WebSocketSession<detail::PlainWebSocket>>(io_, std::move(sink), io_);
    session_ = detail::handle_of(s);
    s->start(address.host, address.port);
  }
  // Started last: the session and its first resolve are set up while no other thread exists, so
  // this needs no posting.
  thread_ = std::thread([this] {
    // Keeps run() from returning when no socket operation is pending, for instance after the
    // session has ended.
    auto guard = boost::asio::make_work_guard(io_);
    io_.run();
  });
}

void WebSocketMultiplayerClient::logout() { send(multiplayer_request::logout()); }

void WebSocketMultiplayerClient::disconnect() {
  if (!connected()) return;
  boost::asio::post(io_, [close = session_->close] { close(); });
  // Set now rather than in the task, so frames still on their way are dropped and the session's
  // own "closed" is ignored by report_end(). The task calls tell_lost() directly because
  // report_end() would find the flag set and stay silent.
  ended_ = true;
  loop_.post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) tell_lost({"disconnect", ""});
  });
}

void WebSocketMultiplayerClient::send(pr::Message request) {
  if (!connected()) return;
  // Encoded on the calling thread, so only finished text crosses to the io thread. Tasks run in
  // the order posted, which keeps the requests in order.
  boost::asio::post(io_, [write = session_->write, text = pr::encode(request)]() mutable { write(std::move(text)); });
}

void WebSocketMultiplayerClient::receive(const std::string& frame) {
  if (ended_) return;
  // The byte limit is the one the session sets for reading, so a frame that was accepted there is
  // not refused here for its size.
  auto decoded = pr::decode(frame, {.max_bytes = detail::kMaxEventBytes, .max_depth = 32, .max_values = 1 << 20});
  if (const auto* error = std::get_if<pr::DecodeError>(&decoded)) {
    log("multiplayer: dropped a frame: " + error->code + " (" + error->reason + ")");
    return;
  }
  const auto& event = std::get<pr::Message>(decoded);
  // The socket usually closes right after this event; with the flag set, report_end() does not
  // report a second loss.
  if (event.type == pr::event::kConnectionLost) ended_ = true;
  auto handlers = handlers_;  // a handler may destroy this client
  // Capturing this is fine although a handler may destroy the client: dispatch_event() calls the
  // log only before any handler has run.
  dispatch_event(handlers, event, [this](const std::string& why) { log("multiplayer: dropped an event: " + why); });
}

void WebSocketMultiplayerClient::report_end(ConnectionLost lost) {
  if (ended_) return;
  ended_ = true;
  tell_lost(lost);
}

void WebSocketMultiplayerClient::tell_lost(const ConnectionLost& lost) {
  auto handlers = handlers_;  // the handler may destroy this client
  if (handlers.on_connection_lost) handlers.on_connection_lost(lost);
}

void WebSocketMultiplayerClient::log(const std::string& line) const {
  if (options_.log) options_.log(line);
}

}  // namespace velmora::platform

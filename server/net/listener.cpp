/*
 * Opens a listening socket, then accepts connections one at a time and hands each socket to a new
 * plain or TLS session. Call open first and run once it has succeeded; each accept then leads to
 * the next, at once or after a pause, until stop closes the acceptor. From run on, the acceptor,
 * the pause timer and the warning throttle are used on the acceptor's strand, and pending handlers
 * hold a shared_ptr to the listener, so it must itself be owned by one.
 */
#include "server/net/listener.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>

#include "server/net/http_session.h"

namespace velmora::net {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

// The timer borrows the acceptor's strand, so acceptor_ has to be declared before pause_ in the
// class.
Listener::Listener(boost::asio::io_context& io, std::shared_ptr<ServerState> state)
    : io_(io), state_(std::move(state)), acceptor_(boost::asio::make_strand(io)), pause_(acceptor_.get_executor()) {}

std::optional<std::string> Listener::open(const ListenAddress& address) {
  beast::error_code ec;
  tcp::resolver resolver(io_);
  auto found = resolver.resolve(address.host, std::to_string(address.port),
                                tcp::resolver::numeric_service | tcp::resolver::passive, ec);
  if (ec || found.empty()) return "cannot resolve " + address.host + ": " + ec.message();
  // Only the first endpoint is bound, even when a name resolves to several.
  const tcp::endpoint endpoint = found.begin()->endpoint();
  const auto step = [&](const char* what) -> std::optional<std::string> {
    if (!ec) return std::nullopt;
    return std::string("cannot ") + what + " " + to_string(address) + ": " + ec.message();
  };
  acceptor_.open(endpoint.protocol(), ec);
  if (auto e = step("open")) return e;
  // A failure here is not reported: bind overwrites ec.
  acceptor_.set_option(boost::asio::socket_base::reuse_address(true), ec);
  acceptor_.bind(endpoint, ec);
  if (auto e = step("bind")) return e;
  acceptor_.listen(boost::asio::socket_base::max_listen_connections, ec);
  if (auto e = step("listen on")) return e;
  const auto local = acceptor_.local_endpoint(ec);
  // Read back from the socket, so a requested port 0 becomes the port the system picked.
  bound_ = ListenAddress{local.address().to_string(), local.port()};
  return std::nullopt;
}

ListenAddress Listener::local_address() const { return bound_; }

void Listener::run() {
  boost::asio::dispatch(acceptor_.get_executor(), [self = shared_from_this()] { self->do_accept(); });
}

void Listener::stop() {
  boost::asio::post(acceptor_.get_executor(), [self = shared_from_this()] {
    beast::error_code ignored;
    self->acceptor_.close(ignored);
    self->pause_.cancel();
  });
}

// With one io thread every session is already serialized: a strand would
// only add a lock and an indirection to each of its steps.
void Listener::do_accept() {
  const boost::asio::any_io_executor session_executor =
      state_->settings.threads == 1 ? boost::asio::any_io_executor(io_.get_executor())
                                    : boost::asio::any_io_executor(boost::asio::make_strand(io_));
  // The executor given here is for the new socket; on_accept itself still runs on the acceptor's
  // strand.
  acceptor_.async_accept(session_executor, beast::bind_front_handler(&Listener::on_accept, shared_from_this()));
}

void Listener::on_accept(beast::error_code ec, tcp::socket socket) {
  // An accept may have succeeded just before stop closed the acceptor; its socket is then dropped
  // and no further accept begins.
  if (ec == boost::asio::error::operation_aborted || !acceptor_.is_open()) return;
  if (ec) return on_accept_failed(ec);
  pause_for_ = std::chrono::milliseconds(0);
  start_session(std::move(socket));
  do_accept();
}

namespace {

bool out_of_resources(beast::error_code ec) {
  namespace error = boost::asio::error;
  // no_descriptors is the limit of this process; ENFILE, the limit of the whole system, has no
  // name in Asio.
  return ec == error::no_descriptors || ec == error::no_buffer_space || ec == error::no_memory ||
         ec == beast::error_code(ENFILE, boost::system::system_category());
}

}  // namespace

void Listener::on_accept_failed(beast::error_code ec) {
  // A reset costs that one client only; running out of descriptors or
  // memory pauses accepting, longer each time up to a second.
  const bool pause = out_of_resources(ec);
  // Doubling from 0 stays 0, so the clamp supplies the first step: 100, 200, 400, 800, then 1000
  // ms. A successful accept resets it.
  if (pause) pause_for_ = std::clamp(pause_for_ * 2, std::chrono::milliseconds(100), std::chrono::milliseconds(1000));
  if (auto count = accept_warnings_.note(WarningThrottle::Clock::now()))
    spdlog::warn("accept: {} ({} since the last report){}", ec.message(), *count,
                 pause ? fmt::format("; pausing accepts for {} ms", pause_for_.count()) : "");
  if (!pause) return do_accept();
  pause_.expires_after(pause_for_);
  pause_.async_wait([self = shared_from_this()](beast::error_code wait) {
    // Cancelling cannot recall a wait that has already expired, hence the second check for a
    // closed acceptor.
    if (!wait && self->acceptor_.is_open()) self->do_accept();
  });
}

void Listener::start_session(tcp::socket socket) {
  if (state_->tls) {
    std::make_shared<HttpSession<TlsStream>>(TlsStream(std::move(socket), *state_->tls), state_)->run();
  } else {
    std::make_shared<HttpSession<PlainStream>>(PlainStream(std::move(socket)), state_)->run();
  }
}

}  // namespace velmora::net

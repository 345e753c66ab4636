/*
 * A background thread accepts one browser connection at a time and reads its request, until the
 * callback path arrives or it is told to stop. The query fields go from that thread to the event
 * loop as a posted task, so the app's handler runs there and not on the listener's thread. A
 * generation counter shared with those tasks decides whether an answer still counts when its turn
 * comes.
 */
#include "platform/signin/loopback_redirect.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <thread>

#include "platform/signin/url_query.h"

namespace velmora::platform {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

constexpr const char* kPage =
    "<!doctype html><html lang=\"es\"><meta charset=\"utf-8\"><title>Velmora Escoba</title>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:4em\">"
    "<h1>Velmora Escoba</h1><p>Ya puedes cerrar esta ventana y volver al juego.</p></body></html>";

// A browser that connects and sends nothing must not hold the listener.
void limit_read_time(tcp::socket& socket) {
  timeval limit{5, 0};
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// The target of one GET, or nothing when the request is unreadable or not a GET.
std::optional<std::string> read_target(tcp::socket& socket) {
  boost::beast::flat_buffer buffer;
  http::request<http::string_body> request;
  boost::system::error_code ec;
  http::read(socket, buffer, request, ec);
  if (ec || request.method() != http::verb::get) return std::nullopt;
  return std::string(request.target());
}

void reply(tcp::socket& socket, bool callback) {
  http::response<http::string_body> response{callback ? http::status::ok : http::status::not_found, 11};
  response.set(http::field::content_type, "text/html; charset=utf-8");
  response.set(http::field::cache_control, "no-store");
  response.body() = callback ? kPage : "";
  response.keep_alive(false);
  response.prepare_payload();
  boost::system::error_code ec;
  http::write(socket, response, ec);
}

}  // namespace

// The io context is declared before the acceptor because the acceptor is built on it and must be
// destroyed first.
struct LoopbackRedirect::Listener {
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::atomic<bool> stopping{false};
  std::thread thread;

  void run(const std::function<void(RedirectFields)>& deliver) {
    while (!stopping) {
      tcp::socket socket(io);
      boost::system::error_code ec;
      acceptor.accept(socket, ec);
      // Accept also returns when stop shuts the socket down, and the flag catches a connection
      // that arrives at that moment.
      if (ec || stopping) return;
      limit_read_time(socket);
      const auto target = read_target(socket);
      // For "/callback?code=x" the mark is at 9, so the path is "/callback" and the query
      // "code=x". Without a mark, npos makes substr take the whole target.
      const auto question = target ? target->find('?') : std::string::npos;
      const bool callback = target && target->substr(0, question) == "/callback";
      // The app has the answer before the browser shows the page.
      if (callback) deliver(parse_query(question == std::string::npos ? "" : target->substr(question + 1)));
      reply(socket, callback);
      if (callback) return;
    }
  }
};

LoopbackRedirect::LoopbackRedirect(EventLoop& loop, std::function<void(const RedirectFields&)> on_redirect)
    : loop_(loop), on_redirect_(std::move(on_redirect)) {}

LoopbackRedirect::~LoopbackRedirect() { stop(); }

std::optional<std::string> LoopbackRedirect::start() {
  // Ends an earlier listener and raises the generation, so the number captured below belongs to
  // this start alone.
  stop();
  listener_ = std::make_unique<Listener>();
  boost::system::error_code ec;
  // Port 0 lets the system choose a free port, which redirect_uri reads back from the acceptor.
  const tcp::endpoint loopback(asio::ip::make_address("127.0.0.1"), 0);
  listener_->acceptor.open(loopback.protocol(), ec);
  if (!ec) listener_->acceptor.bind(loopback, ec);
  if (!ec) listener_->acceptor.listen(4, ec);
  if (ec) {
    listener_.reset();
    return "cannot listen on loopback: " + ec.message();
  }
  std::weak_ptr<std::uint64_t> generation = generation_;
  auto deliver = [this, generation, mine = *generation_](RedirectFields fields) {
    loop_.post([this, generation, mine, fields = std::move(fields)] {
      // If the object is gone, lock gives null and the captured this is never touched. If a stop
      // raised the count from 1 to 2, an answer carrying 1 is dropped.
      auto current = generation.lock();
      if (current && *current == mine) on_redirect_(fields);
    });
  };
  listener_->thread = std::thread([listener = listener_.get(), deliver] { listener->run(deliver); });
  return std::nullopt;
}

std::string LoopbackRedirect::redirect_uri() const {
  if (!listener_) return {};
  return "http://127.0.0.1:" + std::to_string(listener_->acceptor.local_endpoint().port()) + "/callback";
}

void LoopbackRedirect::stop() {
  ++*generation_;
  if (!listener_) return;
  // Set before the shutdown, so the thread finds it once accept wakes.
  listener_->stopping = true;
  ::shutdown(listener_->acceptor.native_handle(), SHUT_RDWR);
  // The thread uses a raw pointer to the listener, so it must have ended before the reset.
  if (listener_->thread.joinable()) listener_->thread.join();
  listener_.reset();
}

}  // namespace velmora::platform

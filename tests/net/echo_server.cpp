// A small server on the shared edge for its own tests: /hello greets with a
// setting, /echo returns the body, /later answers from another thread,
// /throw fails inside the handler, and a WebSocket upgrade echoes frames.

#include <boost/beast/websocket.hpp>
#include <spdlog/spdlog.h>

#include <memory>
#include <thread>

#include "server/net/daemon.h"

namespace net = velmora::net;
namespace websocket = boost::beast::websocket;

namespace {

// Answers HTTP requests by path and echoes WebSocket messages until the peer goes. main fills the
// settings, gives the HttpServer one hook for requests and one for upgrades, and leaves the rest
// to daemon.run. A request is answered through its Reply, at once or later from another thread; an
// upgraded stream is read and written in turn by echo_frames. Stream and buffer are shared
// pointers captured by the pending handler, so they live as long as an operation is outstanding
// and go when an error ends the chain.
void echo_frames(std::shared_ptr<websocket::stream<net::PlainStream>> ws,
                 std::shared_ptr<boost::beast::flat_buffer> buffer) {
  ws->async_read(*buffer, [ws, buffer](boost::beast::error_code ec, std::size_t) {
    if (ec) return;
    // Copies the kind of the message just read, so text comes back as text and binary as binary.
    ws->text(ws->got_text());
    ws->async_write(buffer->data(), [ws, buffer](boost::beast::error_code e, std::size_t) {
      if (e) return;
      // The write is done with the bytes only now. Without emptying the buffer the next message
      // would be added behind the old one: "hola" and then "mesa" would echo "holamesa".
      buffer->consume(buffer->size());
      echo_frames(ws, buffer);
    });
  });
}

void answer(const std::string& greeting, const net::Request& request, net::Reply reply) {
  const std::string target(request.target());
  if (target == "/hello") return reply(net::text_response(request, net::http::status::ok, greeting));
  if (target == "/echo") return reply(net::text_response(request, net::http::status::ok, request.body()));
  if (target == "/throw") throw std::runtime_error("on purpose");
  if (target == "/later") {
    // answer returns before the thread is done, so the thread takes its own copies of request and
    // reply.
    std::thread([request, reply] {
      reply(net::text_response(request, net::http::status::ok, "later"));
    }).detach();
    return;
  }
  reply(net::text_response(request, net::http::status::not_found, "not found"));
}

}  // namespace

int main(int argc, char** argv) {
  net::HttpSettings http;
  net::Daemon daemon("net-echo", "Echo server for the HTTP edge's tests.");
  std::string greeting = "hola";
  daemon.cli().add_option("--greeting", greeting, "What /hello answers");
  daemon.add_http_options(http);
  // A value means the process should end with it, such as 0 after --help or 2 for an unknown flag.
  // The server is built after this point because parsing fills http and greeting.
  if (auto code = daemon.parse(argc, argv)) return *code;

  boost::asio::io_context io;
  net::HttpServer server(io, http);
  server.handle_async([&greeting](const net::Request& r, net::Reply reply) { answer(greeting, r, reply); });
  server.on_upgrade([](net::PlainStream&& stream, net::Request&& request) {
    auto ws = std::make_shared<websocket::stream<net::PlainStream>>(std::move(stream));
    // Capturing ws keeps the stream alive while the handshake is pending, as the hook itself has
    // returned by then.
    ws->async_accept(request, [ws](boost::beast::error_code ec) {
      if (!ec) echo_frames(ws, std::make_shared<boost::beast::flat_buffer>());
    });
  });
  return daemon.run(io, server, [] { spdlog::info("telling clients"); });
}
